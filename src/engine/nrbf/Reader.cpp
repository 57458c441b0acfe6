/*
 * Decodes a message in two stages: Run reads the records into a Document, then CheckTree walks the
 * objects from the root. Records nest, so ReadObject, ReadClass, ReadItems and AppendValue call
 * each other and pass the depth down; a finished object goes through Add, which gives it its
 * position. References stay wire ids until CheckTree, since a target may be read after its use.
 * The budgets, id tables and layouts live in Parser for the whole message. A failure throws
 * through Fail and becomes an Error in Read.
 */
#include "engine/nrbf/Reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/IdTable.h"
#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/TypeName.h"

namespace engine::nrbf {

namespace {

// Runs of empty slots cost a few bytes for any length, so they are paid from a budget
// that grows with the input instead of being bounded by the bytes left.
constexpr std::uint64_t kNullSlotsPerByte = 8;
// A message of 1,000 bytes may hold 8,000 + 1,048,576 = 1,056,576 empty slots.
constexpr std::uint64_t kNullSlotsBase = 1 << 20;
// Layouts repeat a library's name for every member declared with it, and references to a
// string repeat its text; the bytes copied that way are paid from a budget that grows
// with the input too.
constexpr std::uint64_t kCopiedBytesPerByte = 64;
constexpr std::uint64_t kCopiedBytesBase = 1 << 20;

// Being noreturn lets ReadObject end its default case here without giving back an id.
[[noreturn]] void Fail(std::string message) {
    throw FormatError(std::move(message));
}

template <class F>
void ForEachValue(Object& object, F&& f) {
    // A string holds no values, so it matches neither branch and f is not called. f gets the
    // stored value itself, which lets CheckTree rewrite references in place.
    if (auto* c = std::get_if<ClassObject>(&object))
        for (Value& v : c->values) f(v);
    else if (auto* a = std::get_if<ArrayObject>(&object))
        for (Value& v : a->items) f(v);
}

// While parsing, an ObjectRef holds the wire id of its target; CheckTree turns it into
// the target's position once every record has been seen.
class Parser {
public:
    Parser(std::string_view bytes, const ReadOptions& options)
        : in_(bytes),
          options_(options),
          indexOf_(bytes.size() + 16),
          nullBudget_(kNullSlotsPerByte * bytes.size() + kNullSlotsBase),
          copyBudget_(kCopiedBytesPerByte * bytes.size() + kCopiedBytesBase) {
        // One object per 16 bytes is only a guess at the capacity; more objects than that still
        // fit.
        doc_.Reserve(bytes.size() / 16);
        ids_.reserve(bytes.size() / 16);
        for (const std::string& name : options.allowedClasses)
            if (auto n = NormalizeTypeName(name)) allowed_.insert(*n);
    }

    // Can run only once per Parser: it uses up the input and moves the document out.
    Document Run() {
        if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not a serialized message: no header");
        std::int32_t rootId = in_.I32();
        in_.I32();  // header id: unused by the format
        std::int32_t major = in_.I32();
        std::int32_t minor = in_.I32();
        if (major != 1 || minor != 0) Fail(fmt::format("unsupported version {}.{}", major, minor));
        for (;;) {
            auto record = static_cast<RecordType>(in_.U8());
            if (record == RecordType::MessageEnd) break;
            if (record == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            // Depth 1 marks a record at the top level; ReadClass tells objects written inside
            // others by a greater depth.
            ReadObject(record, 1);
        }
        if (in_.remaining() != 0)
            Fail(fmt::format("{} bytes after the message end", in_.remaining()));
        // Looked up only after the last record, since the root's position is unknown until its
        // record has been read in full. doc_.root holds a position from the start, unlike the
        // references inside objects.
        auto root = indexOf_.Find(rootId);
        if (!root) Fail(fmt::format("root object {} is missing", rootId));
        doc_.root = ObjectRef{*root};
        CheckTree();
        return std::move(doc_);
    }

private:
    // The cast keeps all 32 bits, so a negative id survives: -3 is held as 4294967293 and
    // CheckTree casts it back to -3.
    static ObjectRef Wire(std::int32_t id) { return ObjectRef{static_cast<std::uint32_t>(id)}; }

    void ReadLibrary() {
        std::int32_t id = in_.I32();
        std::string name = in_.String();
        if (!libraries_.emplace(id, std::move(name)).second)
            Fail(fmt::format("library {} is declared twice", id));
    }

    // The name of a declared library, paid for as the copy the caller makes.
    const std::string& Library(std::int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail(fmt::format("unknown library {}", id));
        // Charged on each call, so a short message cannot multiply one long library name through
        // many small members.
        TakeCopies(it->second.size());
        return it->second;
    }

    void CheckAllowed(const std::string& name) const {
        // The list is asked about the element type, so an array of an allowed class passes. A name
        // that cannot be normalized is refused.
        auto normal = NormalizeTypeName(name);
        if (!normal || !allowed_.contains(std::string(ElementTypeName(*normal))))
            Fail(fmt::format("class '{}' is not allowed", name));
    }

    template <class T>
    void Add(std::int32_t id, T&& object) {
        // The position is the document's size before the object is added, so Insert, Emplace and
        // push_back must stay together to keep indexOf_, doc_ and ids_ in step. Objects are added
        // once complete, so one written inside another gets the lower position.
        if (!indexOf_.Insert(id, static_cast<std::uint32_t>(doc_.size())))
            Fail(fmt::format("object id {} is used twice", id));
        doc_.Emplace(std::forward<T>(object));
        ids_.push_back(id);
    }

    void TakeNulls(std::int64_t count) {
        // The count must not be negative: the cast would turn it into a huge number and the
        // message would blame too many slots.
        if (static_cast<std::uint64_t>(count) > nullBudget_)
            Fail(fmt::format("too many empty slots at offset {}", in_.offset()));
        nullBudget_ -= static_cast<std::uint64_t>(count);
    }

    void TakeCopies(std::uint64_t bytes) {
        if (bytes > copyBudget_)
            Fail(fmt::format("too much repeated text at offset {}", in_.offset()));
        copyBudget_ -= bytes;
    }

    // Reads an object record whose type byte has been read; gives its wire id.
    std::int32_t ReadObject(RecordType record, std::size_t depth) {
        // Tested before anything of the record is read, which also bounds how deep these functions
        // recurse.
        if (depth > options_.maxDepth)
            Fail(fmt::format("records nested deeper than {}", options_.maxDepth));
        switch (record) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(record, depth);
            case RecordType::BinaryObjectString: {
                std::int32_t id = in_.I32();
                Add(id, in_.String());
                return id;
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(depth);
            case RecordType::ArraySinglePrimitive: {
                // Read into locals first, because C++ does not fix the order in which function
                // arguments are evaluated and the fields must be taken in wire order.
                std::int32_t id = in_.I32();
                std::int32_t length = in_.I32();
                return ReadItems(id, MemberType::Of(ReadPrimitiveType()), length, depth);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                std::int32_t id = in_.I32();
                std::int32_t length = in_.I32();
                auto type = record == RecordType::ArraySingleObject ? MemberType::Object()
                                                                    : MemberType::String();
                return ReadItems(id, type, length, depth);
            }
            default:
                // Also reached by bytes that name no record and by nulls or references at the top
                // level. The offset steps back over the type byte just read.
                Fail(fmt::format("unexpected record {} at offset {}", static_cast<int>(record),
                                 in_.offset() - 1));
        }
    }

    // Builds the value in its slot: a temporary Value copied in costs more than the read.
    void AppendPrimitive(std::vector<Value>& out, PrimitiveType type) {
        if (type == PrimitiveType::Int32)
            out.emplace_back(std::in_place_type<Primitive>, std::in_place_type<std::int32_t>,
                             in_.I32());
        else if (type == PrimitiveType::Boolean)
            out.emplace_back(std::in_place_type<Primitive>, std::in_place_type<bool>,
                             in_.Boolean());
        else
            out.emplace_back(in_.Value(type));
    }

    PrimitiveType ReadPrimitiveType() {
        std::uint8_t wire = in_.U8();
        if (!IsPrimitiveType(wire))
            Fail(fmt::format("bad primitive type {} at offset {}", wire, in_.offset() - 1));
        return static_cast<PrimitiveType>(wire);
    }

    // The caller has checked that kind is in range. What follows on the wire depends on it: a
    // primitive's type byte, a class name, a class name and library id, or nothing.
    MemberType ReadTypeInfo(std::uint8_t kind) {
        MemberType type;
        type.kind = static_cast<BinaryType>(kind);
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                type.className = in_.String();
                CheckAllowed(type.className);
                break;
            case BinaryType::Class:
                type.className = in_.String();
                type.library = Library(in_.I32());
                CheckAllowed(type.className);
                break;
            default:
                break;
        }
        return type;
    }

    std::int32_t ReadClass(RecordType record, std::size_t depth) {
        std::int32_t id = in_.I32();
        std::shared_ptr<const ClassLayout> layout;
        if (record == RecordType::ClassWithId) {
            std::int32_t layoutId = in_.I32();
            // Only objects whose own record spelled out a layout are found here; the id of an
            // object that itself borrowed one is not.
            auto it = layouts_.find(layoutId);
            if (it == layouts_.end())
                Fail(fmt::format("object {} refers to unknown class metadata {}", id, layoutId));
            layout = it->second;
        } else {
            layout = ReadLayout(record);
            // Stored before the members are read, so that an object of the same class written
            // inside this one can already refer to the layout by this id.
            layouts_[id] = layout;
        }
        ClassObject object{layout, {}, depth > 1};
        object.values.reserve(layout->memberTypes.size());
        for (const MemberType& type : layout->memberTypes) {
            // Primitive members stand bare, with no record byte, so their type must come from the
            // layout. The others start with a record byte. Each adds exactly one value, as the
            // nullptr forbids runs of empty slots, so values and memberTypes line up by index.
            if (type.kind == BinaryType::Primitive)
                AppendPrimitive(object.values, type.primitive);
            else
                AppendValue(object.values, depth + 1, nullptr);
        }
        Add(id, std::move(object));
        return id;
    }

    std::shared_ptr<const ClassLayout> ReadLayout(RecordType record) {
        bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                     record == RecordType::ClassWithMembersAndTypes;
        auto layout = std::make_shared<ClassLayout>();
        layout->name = in_.String();
        std::int32_t count = in_.I32();
        // Checks the count before memory is reserved for it. A member takes at least a byte for
        // its name and, when typed, another for its kind.
        in_.NeedItems(count, typed ? 2 : 1);
        auto& names = layout->memberNames;
        names.reserve(static_cast<std::size_t>(count));
        std::unordered_set<std::string> seen;
        for (std::int32_t i = 0; i < count; ++i) {
            names.push_back(in_.String());
            if (!seen.insert(names.back()).second)
                Fail(fmt::format("class '{}' has member '{}' twice", layout->name, names.back()));
        }
        if (typed) {
            // All kind bytes come before the first type detail, so they are collected first. For
            // an Int32 and a string member the wire holds two kind bytes, then the Int32's type
            // byte 8, and nothing more for the string.
            std::vector<std::uint8_t> kinds(static_cast<std::size_t>(count));
            for (auto& k : kinds) {
                k = in_.U8();
                if (k > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                    Fail(fmt::format("bad member type {} at offset {}", k, in_.offset() - 1));
            }
            layout->memberTypes.reserve(kinds.size());
            for (std::uint8_t k : kinds) layout->memberTypes.push_back(ReadTypeInfo(k));
        } else {
            // Without types on the wire, members are taken as objects, which makes ReadClass read
            // each of them as a record.
            layout->memberTypes.assign(static_cast<std::size_t>(count), MemberType::Object());
        }
        // The library id is the last field of the layout and only these two records have it.
        if (record == RecordType::ClassWithMembers ||
            record == RecordType::ClassWithMembersAndTypes)
            layout->library = Library(in_.I32());
        CheckAllowed(layout->name);
        return layout;
    }

    std::int32_t ReadBinaryArray(std::size_t depth) {
        std::int32_t id = in_.I32();
        std::uint8_t shape = in_.U8();
        std::int32_t rank = in_.I32();
        // Single (0) or jagged (1), one dimension, zero-based: what lists hold.
        if (shape > 1 || rank != 1)
            Fail(fmt::format("array {} has an unsupported shape {} of rank {}", id, shape, rank));
        // With one dimension and no lower bounds there is a single length, followed by the element
        // kind and its details.
        std::int32_t length = in_.I32();
        std::uint8_t kind = in_.U8();
        if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            Fail(fmt::format("bad element type {} at offset {}", kind, in_.offset() - 1));
        return ReadItems(id, ReadTypeInfo(kind), length, depth);
    }

    std::int32_t ReadItems(std::int32_t id, MemberType type, std::int32_t length,
                           std::size_t depth) {
        // Must come before the cast to size_t below, which would make a negative length enormous.
        if (length < 0) Fail(fmt::format("array {} has negative length {}", id, length));
        // Arrays of one element type usually come in runs; they share one description.
        if (!lastArrayType_ || !(*lastArrayType_ == type))
            lastArrayType_ = std::make_shared<const MemberType>(std::move(type));
        // The array keeps its own pointer, as reading an array nested in it may replace
        // lastArrayType_.
        ArrayObject array{lastArrayType_};
        auto size = static_cast<std::size_t>(length);
        if (array.elementType->kind == BinaryType::Primitive) {
            PrimitiveType p = array.elementType->primitive;
            // Bare elements cannot be shortened by runs, so the length can be held against the
            // bytes left before reserving: 1,000 Int32 values need 4,000 bytes.
            in_.NeedItems(length, MinimumSize(p));
            array.items.reserve(size);
            for (std::size_t i = 0; i < size; ++i) AppendPrimitive(array.items, p);
        } else {
            // Runs let a few bytes stand for many slots, so the length proves nothing about the
            // data. With 20 bytes left, a claimed million items reserves only 20.
            array.items.reserve(std::min(size, in_.remaining()));
            while (array.items.size() < size) {
                std::int64_t run = 0;
                AppendValue(array.items, depth + 1, &run);
                // Zero means that AppendValue added one item itself.
                if (run == 0) continue;
                // The loop condition keeps the subtraction from wrapping. With 4 of 10 slots
                // filled, a run of 6 fits and one of 7 fails.
                if (static_cast<std::uint64_t>(run) > size - array.items.size())
                    Fail(fmt::format("empty slots run past the end of array {}", id));
                array.items.insert(array.items.end(), static_cast<std::size_t>(run), Null{});
            }
        }
        Add(id, std::move(array));
        return id;
    }

    // Appends a value given by a record: null, a reference, a boxed primitive or an object
    // written in place. In arrays (`run` given) a run of empty slots appends nothing and
    // sets `run` to its length.
    void AppendValue(std::vector<Value>& out, std::size_t depth, std::int64_t* run) {
        // Goes round again only after a library declaration, which may stand before a value
        // without being one.
        for (;;) {
            auto record = static_cast<RecordType>(in_.U8());
            switch (record) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::ObjectNull:
                    TakeNulls(1);
                    out.emplace_back(std::in_place_type<Null>);
                    return;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!run)
                        Fail(fmt::format("empty slots outside an array at offset {}",
                                         in_.offset() - 1));
                    // The 256 form holds its count in one byte, the other in four.
                    std::int64_t n =
                        record == RecordType::ObjectNullMultiple ? in_.I32() : in_.U8();
                    // Zero must not pass, since ReadItems takes a run of 0 to mean that an item
                    // was appended.
                    if (n < 1) Fail(fmt::format("bad empty-slot count {}", n));
                    TakeNulls(n);
                    *run = n;
                    return;
                }
                case RecordType::MemberReference:
                    // The target may not have been read yet, so its existence is left to
                    // CheckTree.
                    out.emplace_back(std::in_place_type<ObjectRef>, Wire(in_.I32()));
                    return;
                case RecordType::MemberPrimitiveTyped:
                    AppendPrimitive(out, ReadPrimitiveType());
                    return;
                default: {
                    // The object goes into the document and the slot gets only a reference, so
                    // CheckTree treats it just like an object referred to by id. The depth already
                    // counts this level.
                    std::int32_t id = ReadObject(record, depth);
                    out.emplace_back(std::in_place_type<ObjectRef>, Wire(id));
                    return;
                }
            }
        }
    }

    // Walks from the root, turning each reference's wire id into its target's position.
    // An object must be reached exactly once, which rules out loops
    // and shared subtrees, and the chain must stay within maxDepth. Only leaves that .NET
    // shares itself may be reached again: strings (interned texts) and empty arrays (the
    // one empty array of every new list). Each extra use of a string is paid from the copy
    // budget, so copying every use out of the document stays bounded.
    void CheckTree() {
        // Zero means not reached yet; the root starts at 1.
        std::vector<std::uint32_t> depth(doc_.size(), 0);
        std::vector<std::uint32_t> order;
        order.reserve(doc_.size());
        order.push_back(doc_.root.index);
        depth[doc_.root.index] = 1;
        // order is a queue that grows while it is walked, hence the index. Each position enters it
        // once, and that matters: a second visit would take positions already written into the
        // references for wire ids.
        for (std::size_t k = 0; k < order.size(); ++k) {
            std::uint32_t parent = order[k];
            ForEachValue(doc_.Get(ObjectRef{parent}), [&](Value& v) {
                auto* ref = std::get_if<ObjectRef>(&v);
                if (!ref) return;
                auto id = static_cast<std::int32_t>(ref->index);
                auto found = indexOf_.Find(id);
                if (!found)
                    Fail(fmt::format("object {} refers to missing object {}", ids_[parent], id));
                ref->index = *found;
                std::uint32_t child = *found;
                // ReadObject limits only nesting on the wire; this also covers chains built from
                // references. With a limit of 32, an object at depth 32 may hold no references,
                // not even to strings.
                if (depth[parent] + 1 > options_.maxDepth)
                    Fail(fmt::format("objects nested deeper than {}", options_.maxDepth));
                const Object& target = doc_.Get(*ref);
                const auto* text = std::get_if<std::string>(&target);
                const auto* array = std::get_if<ArrayObject>(&target);
                bool leaf = text || (array && array->items.empty());
                if (depth[child] == 0) {
                    depth[child] = depth[parent] + 1;
                    // Leaves hold no references to follow, so marking their depth is enough.
                    if (!leaf) order.push_back(child);
                } else if (!leaf || child == doc_.root.index) {
                    Fail(fmt::format("object {} is reached twice or through a loop", ids_[child]));
                } else if (text) {
                    // The first use is free: a text of 100 bytes used five times costs 400.
                    TakeCopies(text->size());
                }
            });
        }
        // Positions still at zero were read but never reached, so they would be dead weight in the
        // document.
        for (std::size_t i = 0; i < depth.size(); ++i)
            if (depth[i] == 0)
                Fail(fmt::format("object {} is not reachable from the root", ids_[i]));
    }

    ByteReader in_;
    // Held by reference, so the options must outlive the parser.
    const ReadOptions& options_;
    // Normalized names; an entry of allowedClasses that cannot be normalized is left out and
    // allows nothing.
    std::unordered_set<std::string> allowed_;
    Document doc_;
    // The wire id of each position, the reverse of indexOf_, kept for error messages.
    std::vector<std::int32_t> ids_;
    IdTable indexOf_;
    std::shared_ptr<const MemberType> lastArrayType_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // By the id of the object whose record spelled the layout out; objects of that layout share
    // it.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    std::uint64_t nullBudget_;
    std::uint64_t copyBudget_;
};

}  // namespace

Result<Document> Read(std::string_view bytes, const ReadOptions& options) {
    try {
        // The parser lives only for this expression, so a failure discards the partly built
        // document with it.
        return Parser(bytes, options).Run();
    } catch (const std::exception& e) {
        // FormatError for bad input; anything else (out of memory) is reported the same way.
        return Error{e.what()};
    }
}

}  // namespace engine::nrbf
