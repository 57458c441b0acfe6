// The strict reader of SaveFileCodec: one pass over the message, straight into GameData.
// .NET writes an object after the first reference to it, so a reference leaves a note of
// where its object goes and the object is decoded there when it comes. Only what .NET
// shares may be reached again: strings (interned texts) and empty arrays (the one empty
// array of every new list). Any other object reached twice, or not at all, is an error.
#include <fmt/format.h>

#include <deque>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/IdTable.h"
#include "engine/nrbf/MemberType.h"
#include "engine/nrbf/RecordType.h"
#include "game/data/SaveClassNames.h"
#include "game/data/SaveDecoders.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"
#include "game/data/SavedList.h"

namespace game {

namespace nrbf = engine::nrbf;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using namespace save_schema;

namespace {

// The fewest bytes a list's item takes (a reference): what the list's items may be made
// ready for before they are read.
constexpr std::size_t kLeastItemBytes = 5;

// Faults travel as exceptions up to DecodeStrictly, so the methods below need no failure results,
// and a value that has been returned was read in full.
[[noreturn]] void Fail(std::string message) {
    throw nrbf::FormatError(std::move(message));
}

// How a member is declared: the kind, and the primitive for primitive members.
struct Declared {
    // Object is also what members get when a record gives no types: each value must then bring its
    // own record. `primitive` has meaning for the kinds Primitive and PrimitiveArray alone.
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
};

// A class's metadata as a message declares it once for all its instances, with how the
// one record type of its class reads it, settled at the first instance decoded.
struct Layout {
    // Where::owner points at this string, so a layout must stay at its address once values are
    // being read with it.
    std::string name;
    SaveClass type = SaveClass::Other;
    // `names`, `members` and `fieldOf` run in step: the same index is the same member, in the
    // order the message declares them.
    std::vector<std::string> names;
    std::vector<Declared> members;

    // Until Plan has run, `inOrder` is false, which keeps the enumeration shortcut in Field from
    // using a layout too early.
    bool planned = false;
    // The record's members are the first members here, in its order.
    bool inOrder = false;
    // The first member of the record that this layout lacks, told as an error.
    std::string missing;
    // Per member here, the position of the record's member it holds, or -1.
    std::vector<int> fieldOf;
};

// Where a value goes, for the error when it does not fit there: "GameData.stages[3]".
struct Where {
    const std::string* owner = nullptr;  // a layout's name; none for the root
    // Points at a name passed by a Members function, a string literal, so notes can hold it
    // without a copy.
    const char* member = nullptr;
    std::int64_t index = -1;

    // An index below 0 means the member itself. With owner "GameData" and member "stages", index
    // -1 gives "GameData.stages" and index 3 gives "GameData.stages[3]".
    std::string Text() const {
        if (!owner) return "the root";
        if (index < 0) return fmt::format("{}.{}", *owner, member);
        return fmt::format("{}.{}[{}]", *owner, member, index);
    }
};

// The members of a List`1 record the reader needs; `_version` and the rest are skipped.
struct ListHeader {
    // A type of its own, so that Field picks the branch that merely notes the id of the array.
    // `list` is the place of the whole list, used when the array is at fault.
    struct Items {
        const Where* list = nullptr;
        std::int32_t id = 0;
    };
    Items items;
    std::int32_t size = 0;

    template <class Self, class Visit>
    static void Members(Self& s, Visit&& visit) {
        visit("_items", s.items);
        visit("_size", s.size);
    }
};

// An enumeration, as .NET writes one: a value type with one member.
struct EnumValue {
    std::int32_t value = 0;

    template <class Self, class Visit>
    static void Members(Self& s, Visit&& visit) {
        visit("value__", s.value);
    }
};

// Where a decoded object goes.
struct Skip {};  // nowhere: a member the save does not know, a spare slot of a list
// The targets are bare pointers into the GameData being built. They may wait in notes for a long
// time, so nothing they point at may move until the message is read.
struct TextInto {
    std::optional<std::string>* text;
};
struct UserInto {
    std::optional<UserData>* user;
};
template <class V>
struct EnumInto {
    V* value;
};
template <class E>
struct ListInto {
    std::optional<std::vector<E>>* list;
};
// `size` is the list's `_size`, read before the array is looked at, and tells how many of the
// array's slots are items.
template <class E>
struct ItemsInto {
    std::vector<E>* items;
    std::int32_t size;
};
// Takes the id of the array and decodes nothing: `_items` may stand before `_size` in the record,
// and the items cannot be read without the count.
struct ItemsId {
    ListHeader::Items* items;
};
using Target =
    std::variant<Skip, GameData*, TextInto, UserInto, EnumInto<UnlockType>, EnumInto<Step>, ItemsId,
                 ListInto<StageData>, ItemsInto<StageData>, StageData*, ListInto<StageStepData>,
                 ItemsInto<StageStepData>, StageStepData*, ListInto<ItemInfoSave>,
                 ItemsInto<ItemInfoSave>, ItemInfoSave*>;

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// What is known of each object id met so far; small, as a save has one per object.
struct Seen {
    // Decoded is set as soon as an object starts, not when it ends. A reference back to it from
    // inside is therefore found to be a loop.
    enum class State : std::uint8_t { Awaited, Text, EmptyArray, Decoded };
    State state = State::Awaited;
    std::int32_t id = 0;
    // One field with two uses, told apart by `state`: an index into notes_ while Awaited, an
    // offset into the message for Text.
    std::uint32_t awaiting = 0;  // Awaited: the first of its notes; Text: where it starts
    std::uint32_t size = 0;      // Text: its length in bytes
};

// One reference whose object has not come yet.
struct Note {
    Target target;
    Where where;
    // The depth of the record holding the reference. The object counts as one deeper, although it
    // is written elsewhere in the message.
    std::uint32_t depth = 0;
    std::uint32_t next = kNoNote;  // another reference to the same object

    // No real index gets this high: the message's length fits in 32 bits, and a reference takes
    // five bytes, one for the record and four for the id.
    static constexpr std::uint32_t kNoNote = 0xFFFFFFFF;
};

class Decoder {
public:
    // The bytes must outlive the decoder, which keeps views and offsets into them instead of
    // copies.
    explicit Decoder(std::string_view bytes)
        : bytes_(bytes),
          in_(bytes),
          maxDepth_(SaveReadOptions().maxDepth),
          ids_(bytes.size() + 16),
          layoutAt_(bytes.size() + 16),
          copyBudget_(save_decoders::CopyBudget(bytes.size())) {
        // Just a first guess, not a limit: 1600 bytes make room for 100 objects and 25 notes. Both
        // vectors may still grow, so no reference into them may be held across a call that adds to
        // them.
        seen_.reserve(bytes.size() / 16);
        notes_.reserve(bytes.size() / 64);
    }

    // Reads the header, awaits the root, then takes records one by one until the end mark. Objects
    // nested in a record are read by the calls below, so this loop meets just libraries and
    // objects that were referred to earlier.
    GameData Run() {
        // Places in the message are kept in 32 bits.
        if (bytes_.size() > std::numeric_limits<std::uint32_t>::max())
            Fail(fmt::format("a save of {} bytes is too large", bytes_.size()));
        if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not a serialized message: no header");
        std::int32_t rootId = in_.I32();
        in_.I32();  // header id: unused by the format
        std::int32_t major = in_.I32();
        std::int32_t minor = in_.I32();
        if (major != 1 || minor != 0) Fail(fmt::format("unsupported version {}.{}", major, minor));
        GameData g;
        // The root is awaited like any referenced object, before the first record. Its record then
        // needs no special case, and a message without it ends with an object still awaited.
        Refer(rootId, &g, Where{}, 0);
        for (;;) {
            auto record = static_cast<RecordType>(in_.U8());
            if (record == RecordType::MessageEnd) break;
            if (record == RecordType::BinaryLibrary)
                Library();
            else
                Awaited(record);
        }
        if (in_.remaining() != 0)
            Fail(fmt::format("{} bytes after the message end", in_.remaining()));
        // A missing object is reported before a lacking member, as the worse of the two faults.
        // Both wait until the whole message has been read.
        if (awaited_ != 0) Missing(rootId);
        if (!lacking_.empty()) Fail(lacking_);
        return g;
    }

private:
    using State = Seen::State;

    // These are the records that start with an object id. Both callers read that id right after
    // this check, so a record without one must not be added here.
    static bool IsObject(RecordType record) {
        switch (record) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    // Goes through seen_ in the order the ids were first met and tells of the first one still
    // awaited. The place named is that of the newest reference to it, as new notes go to the head
    // of the chain.
    [[noreturn]] void Missing(std::int32_t rootId) {
        for (const Seen& s : seen_) {
            if (s.state != State::Awaited) continue;
            if (s.id == rootId) Fail(fmt::format("root object {} is missing", rootId));
            Fail(fmt::format("{} refers to missing object {}", notes_[s.awaiting].where.Text(),
                             s.id));
        }
        // Reached only if awaited_ and seen_ disagree; it also keeps the promise not to return.
        Fail("an object is missing");
    }

    // The library's name is read to get past it and dropped; the id is all that later class
    // records use.
    void Library() {
        std::int32_t id = in_.I32();
        in_.StringView();
        if (!libraries_.insert(id).second) Fail(fmt::format("library {} is declared twice", id));
    }
    // A library has to be declared before the first class or member type that names it, since the
    // check is made at once.
    void KnownLibrary(std::int32_t id) const {
        if (!libraries_.contains(id)) Fail(fmt::format("unknown library {}", id));
    }

    // A new id, for an object written where it is used; gives its place in seen_.
    // Where a text read from the message starts in it.
    std::uint32_t Offset(std::string_view text) const {
        // An empty text may not point into the message at all, so its place is given as 0. With a
        // size of 0 that still yields an empty text when it is taken again.
        return text.empty() ? 0 : static_cast<std::uint32_t>(text.data() - bytes_.data());
    }

    // An id that was merely referred to is in the table as well, so it is refused here: an object
    // written in place must come before the references to it. The index is taken before the push,
    // so ids_ and seen_ agree.
    std::uint32_t NewId(std::int32_t id, State state, std::string_view text = {}) {
        auto at = static_cast<std::uint32_t>(seen_.size());
        if (!ids_.Insert(id, at)) Fail(fmt::format("object id {} is used twice", id));
        seen_.push_back({state, id, Offset(text), static_cast<std::uint32_t>(text.size())});
        return at;
    }

    // A record on its own, which some reference must be awaiting.
    void Awaited(RecordType record) {
        if (!IsObject(record))
            Fail(fmt::format("unexpected record {} at offset {}", static_cast<int>(record),
                             in_.offset() - 1));
        std::int32_t id = in_.I32();
        auto at = ids_.Find(id);
        // The reference comes before its object, so an id not met by now belongs to an object
        // nothing points to.
        if (!at) Fail(fmt::format("object {} is not reachable from the root", id));
        if (seen_[*at].state != State::Awaited) Fail(fmt::format("object id {} is used twice", id));
        // Counted down once per object, not per reference, to match Refer, which counts up only
        // for a new id.
        --awaited_;
        // Marked before the object is read, so that a reference to it from its own members ends in
        // Twice instead of being awaited for good.
        seen_[*at].state = State::Decoded;
        const Note first = notes_[seen_[*at].awaiting];  // notes_ may grow meanwhile
        Object(record, id, *at, first.target, first.where, first.depth + 1, first.next);
    }

    // Decodes the object of a record whose id has been read into `target`, and into the
    // further notes awaiting it from `more` on.
    void Object(RecordType record, std::int32_t id, std::uint32_t at, Target target,
                const Where& where, std::uint32_t depth, std::uint32_t more) {
        // The calls nest as the objects do, so this limit also bounds the stack that a message can
        // use.
        if (depth > maxDepth_) Fail(fmt::format("objects nested deeper than {}", maxDepth_));
        if (record == RecordType::BinaryObjectString) {
            std::string_view text = in_.StringView();
            // Replaces the entry whole, with the place of the text in the message, from which
            // Refer serves later references.
            seen_[at] = {State::Text, id, Offset(text), static_cast<std::uint32_t>(text.size())};
            Give(target, where, text, false);
            // The first place was served above, free of charge; the copies for the other waiting
            // places are taken from the budget.
            for (std::uint32_t n = more; n != Note::kNoNote; n = notes_[n].next)
                Give(notes_[n].target, notes_[n].where, text, true);
            return;
        }
        bool array =
            record == RecordType::BinaryArray || record == RecordType::ArraySinglePrimitive ||
            record == RecordType::ArraySingleObject || record == RecordType::ArraySingleString;
        if (!array) {
            // More than one waiting place means a shared object, which is allowed for texts and
            // empty arrays alone.
            if (more != Note::kNoNote) Twice(id);
            Class(LayoutOf(record, id), target, where, depth);
            return;
        }
        Declared element;
        std::int32_t length = ArrayHeader(record, id, element);
        // The length decides whether sharing is allowed, so the header has to be read before the
        // further notes are judged.
        if (length != 0) {
            if (more != Note::kNoNote) Twice(id);
            Items(element, length, id, target, where, depth);
            return;
        }
        // Changes the state from Decoded, so that references still to come are accepted as well.
        seen_[at].state = State::EmptyArray;
        Empty(target, where);
        for (std::uint32_t n = more; n != Note::kNoNote; n = notes_[n].next)
            Empty(notes_[n].target, notes_[n].where);
    }

    [[noreturn]] static void Twice(std::int32_t id) {
        Fail(fmt::format("object {} is reached twice or through a loop", id));
    }

    // Tells the target's expected type from the variant itself. The empty string stands for the
    // two targets of a list's array, where the fault is worded as the list's: "GameData.stages has
    // no items array".
    [[noreturn]] static void NotA(const Target& target, const Where& where) {
        std::string what =
            std::visit(Overload{[](Skip) { return std::string("anything"); },
                                [](GameData*) { return std::string(kGameData); },
                                [](TextInto) { return std::string("text"); },
                                [](UserInto) { return std::string(kUserData); },
                                [](ItemsId) { return std::string(); },
                                []<class V>(EnumInto<V>) { return std::string(kTypeName<V>); },
                                []<class E>(ListInto<E>) { return ListName(kTypeName<E>, {}); },
                                []<class E>(ItemsInto<E>) { return std::string(); },
                                []<class E>(E*) { return std::string(kTypeName<E>); }},
                       target);
        if (what.empty()) Fail(fmt::format("{} has no items array", where.Text()));
        Fail(fmt::format("{} is not a {}", where.Text(), what));
    }

    // A reference of five bytes can repeat a text of thousands, so the output could far outgrow
    // the message without this limit. Comparing before subtracting keeps the unsigned budget from
    // wrapping around.
    void TakeCopies(std::uint64_t bytes) {
        if (bytes > copyBudget_)
            Fail(fmt::format("too much repeated text at offset {}", in_.offset()));
        copyBudget_ -= bytes;
    }

    // `again` is true for each use after the first. A skipped text returns before the budget is
    // touched, as nothing is copied for it.
    void Give(const Target& target, const Where& where, std::string_view text, bool again) {
        if (std::holds_alternative<Skip>(target)) return;
        const TextInto* into = std::get_if<TextInto>(&target);
        if (!into) NotA(target, where);
        if (again) TakeCopies(text.size());
        into->text->emplace(text);
    }

    // There is nothing to store, as List has already made the vector, empty. An empty array with a
    // `_size` of 3 is an error, "GameData.stages has a bad count 3".
    void Empty(const Target& target, const Where& where) {
        std::visit(
            Overload{[](Skip) {},
                     [&]<class E>(ItemsInto<E> t) {
                         if (t.size != 0)
                             Fail(fmt::format("{} has a bad count {}", where.Text(), t.size));
                     },
                     [&](const auto&) { NotA(target, where); }},
            target);
    }

    // A reference: the object it names is taken where it already lies, or awaited.
    void Refer(std::int32_t id, Target target, const Where& where, std::uint32_t depth) {
        // List calls Refer again with this id once the count is known. Until then the id is not
        // entered in the table.
        if (auto* items = std::get_if<ItemsId>(&target)) {
            items->items->id = id;
            return;
        }
        // Mostly an object still to come, met here first.
        auto fresh = static_cast<std::uint32_t>(seen_.size());
        // The insert is also the lookup: it fails for an id already met, and the code below then
        // goes by the state of that object.
        if (ids_.Insert(id, fresh)) {
            seen_.push_back({State::Awaited, id, Await(target, where, depth, Note::kNoNote), 0});
            ++awaited_;
            return;
        }
        // This reference stays good through Await, which adds to notes_ and leaves seen_ alone.
        Seen& seen = seen_[*ids_.Find(id)];
        switch (seen.state) {
            case State::Awaited:
                // The new note becomes the head and links to the old one: references A, B and C to
                // one object give the chain C, B, A.
                seen.awaiting = Await(target, where, depth, seen.awaiting);
                return;
            case State::Text:
                // The text is copied from the message bytes again, so no decoded string has to be
                // kept for sharing.
                return Give(target, where, bytes_.substr(seen.awaiting, seen.size), true);
            case State::EmptyArray:
                return Empty(target, where);
            case State::Decoded:
                // Covers objects read in full and objects still being read, so shared objects and
                // loops end here alike.
                Twice(id);
        }
    }

    // Gives the index of the new note, not its address, as notes_ may move when it grows.
    std::uint32_t Await(Target target, const Where& where, std::uint32_t depth,
                        std::uint32_t next) {
        notes_.push_back({target, where, depth, next});
        return static_cast<std::uint32_t>(notes_.size() - 1);
    }

    // One value given by a record: null, a reference, a boxed primitive or an object
    // written in place. In arrays (`run` given) a run of empty slots sets `run` instead.
    void Value(Target target, const Where& where, std::uint32_t depth, std::int64_t* run) {
        // Goes round again only after a library, which may stand in front of the value itself.
        for (;;) {
            auto record = static_cast<RecordType>(in_.U8());
            switch (record) {
                case RecordType::BinaryLibrary:
                    Library();
                    continue;
                case RecordType::ObjectNull:
                    // `run` stays 0 here, so callers count a single null as one slot, like a
                    // value.
                    return Null(target, where);
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!run)
                        Fail(fmt::format("empty slots outside an array at offset {}",
                                         in_.offset() - 1));
                    // The two records differ in the width of the count: one byte in the short
                    // form, four in the other.
                    std::int64_t n =
                        record == RecordType::ObjectNullMultiple ? in_.I32() : in_.U8();
                    // A count of 0 must not get through: callers take a run of 0 to mean that one
                    // slot was read.
                    if (n < 1) Fail(fmt::format("bad empty-slot count {}", n));
                    *run = n;
                    return;
                }
                case RecordType::MemberReference:
                    return Refer(in_.I32(), target, where, depth);
                case RecordType::MemberPrimitiveTyped:
                    // The value is read even though it fits no target but Skip, because a skipped
                    // one has to be passed over. Boxed integers and booleans of known members go
                    // through Boxed instead.
                    in_.Value(PrimitiveOf(in_.U8()));
                    if (!std::holds_alternative<Skip>(target)) NotA(target, where);
                    return;
                default: {
                    if (!IsObject(record))
                        Fail(fmt::format("unexpected record {} at offset {}",
                                         static_cast<int>(record), in_.offset() - 1));
                    // The array has to be a reference: written in place, it would have to be
                    // decoded now, when `_size` may not have been read.
                    if (std::holds_alternative<ItemsId>(target)) NotA(target, where);
                    std::int32_t id = in_.I32();
                    State state =
                        record == RecordType::BinaryObjectString ? State::Text : State::Decoded;
                    // The id is entered before the object's content is read, so references from
                    // inside it find it.
                    Object(record, id, NewId(id, state), target, where, depth + 1, Note::kNoNote);
                    return;
                }
            }
        }
    }

    // Texts, user data and lists may be null and become empty optionals. A list's array may not,
    // and neither may the root, an enumeration or an item of a list.
    void Null(const Target& target, const Where& where) {
        std::visit(Overload{[](Skip) {}, [](TextInto t) { t.text->reset(); },
                            [](UserInto t) { t.user->reset(); },
                            []<class E>(ListInto<E> t) { t.list->reset(); },
                            [&](ItemsId) { NotA(target, where); },
                            [&](const auto&) { Fail(fmt::format("{} is null", where.Text())); }},
                   target);
    }

    PrimitiveType PrimitiveOf(std::uint8_t wire) const {
        // The byte has already been read, so the fault is one before the current offset.
        if (!nrbf::IsPrimitiveType(wire))
            Fail(fmt::format("bad primitive type {} at offset {}", wire, in_.offset() - 1));
        return static_cast<PrimitiveType>(wire);
    }

    // A member's declared type; class names must be allowed, libraries declared.
    Declared TypeInfo(std::uint8_t kind) {
        // Checked before the cast, so that the switch below sees declared kinds only.
        if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            Fail(fmt::format("bad member type {} at offset {}", kind, in_.offset() - 1));
        Declared d{static_cast<BinaryType>(kind)};
        switch (d.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                // These two kinds are followed by one more byte, the primitive; the class kinds by
                // a name; the default ones by nothing.
                d.primitive = PrimitiveOf(in_.U8());
                break;
            case BinaryType::SystemClass:
                AllowedName(in_.StringView());
                break;
            case BinaryType::Class: {
                std::string_view name = in_.StringView();
                // The id stands after the name in the message, so the name is held until both are
                // read.
                KnownLibrary(in_.I32());
                AllowedName(name);
                break;
            }
            default:
                break;
        }
        return d;
    }

    // Arrays name their element type each time; the names already checked are kept.
    SaveClass AllowedName(std::string_view name) {
        // A plain search is enough for a list this short. The stored names are views into the
        // message and last as long as the decoder.
        for (const auto& [known, type] : checkedNames_)
            if (known == name) return type;
        SaveClass type = SaveClassNames::Get().Of(name);
        // Once the list is full, further names are still checked, but each time anew.
        if (checkedNames_.size() < kCheckedNames) checkedNames_.emplace_back(name, type);
        return type;
    }

    Layout& LayoutOf(RecordType record, std::int32_t id) {
        if (record == RecordType::ClassWithId) {
            // Records mostly alternate between two layouts: a record and its enumerations.
            std::int32_t layoutId = in_.I32();
            // The two latest layouts are tried before the table. From [A, B], a record of B swaps
            // them to [B, A]; a record of C then swaps nothing useful, finds neither, and gives
            // [C, B] replaced by order of use.
            if (recent_[0].layout && recent_[0].id == layoutId) return *recent_[0].layout;
            std::swap(recent_[0], recent_[1]);
            if (recent_[0].layout && recent_[0].id == layoutId) return *recent_[0].layout;
            auto at = layoutAt_.Find(layoutId);
            if (!at)
                Fail(fmt::format("object {} refers to unknown class metadata {}", id, layoutId));
            recent_[0] = {layoutId, &layouts_[*at]};
            return layouts_[*at];
        }
        bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                     record == RecordType::ClassWithMembersAndTypes;
        // Added in place and filled there. Later layouts do not move it, as a deque keeps its
        // elements where they are when it grows at the end.
        Layout& l = layouts_.emplace_back();
        l.name = std::string(in_.StringView());
        std::int32_t count = in_.I32();
        // A member takes at least a byte for its name and, if typed, one for its kind. The count
        // is held against that before memory is reserved by it.
        in_.NeedItems(count, typed ? 2 : 1);
        l.names.reserve(static_cast<std::size_t>(count));
        std::unordered_set<std::string_view> names;
        for (std::int32_t i = 0; i < count; ++i) {
            std::string_view name = in_.StringView();
            // Plan finds members by name, so a second one of the same name would leave one of them
            // silently unread.
            if (!names.insert(name).second)
                Fail(fmt::format("class '{}' has member '{}' twice", l.name, name));
            l.names.emplace_back(name);
        }
        if (typed) {
            std::vector<std::uint8_t> kinds(static_cast<std::size_t>(count));
            // All the kinds come first and then the extra details of each, so they cannot be read
            // in one pass.
            for (auto& k : kinds) k = in_.U8();
            l.members.reserve(kinds.size());
            for (std::uint8_t k : kinds) l.members.push_back(TypeInfo(k));
        } else {
            // Without types each member is taken as an object, so an integer in such a record has
            // to come boxed.
            l.members.assign(static_cast<std::size_t>(count), Declared{});
        }
        // The library id closes the metadata of these two records; system classes have none.
        if (record == RecordType::ClassWithMembers ||
            record == RecordType::ClassWithMembersAndTypes)
            KnownLibrary(in_.I32());
        l.type = SaveClassNames::Get().Of(l.name);
        // The insert cannot clash: the object's id was found to be unused by NewId or Awaited
        // before its metadata was read.
        layoutAt_.Insert(id, static_cast<std::uint32_t>(layouts_.size() - 1));
        return l;
    }

    void Class(Layout& l, Target target, const Where& where, std::uint32_t depth) {
        // The layout's class must be the one the target holds. This is also what lets a layout
        // keep a single plan, since each class is read by one record type.
        auto expect = [&](SaveClass type) {
            if (l.type != type) NotA(target, where);
        };
        // A skipped object may be of any allowed class, but its members are still read, with the
        // same checks on ids and structure.
        std::visit(Overload{[&](Skip) { SkipMembers(l, depth); },
                            [&](GameData* g) {
                                expect(kClassOf<GameData>);
                                Record(l, *g, depth);
                            },
                            [&](UserInto u) {
                                expect(SaveClass::UserData);
                                // Made before its members are read, since they are decoded
                                // straight into it.
                                u.user->emplace();
                                Record(l, **u.user, depth);
                            },
                            [&]<class V>(EnumInto<V> e) {
                                expect(kClassOf<V>);
                                // The enumeration is read as a record with the one member
                                // `value__`, then cast to the type of the field.
                                EnumValue v;
                                Record(l, v, depth);
                                *e.value = static_cast<V>(v.value);
                            },
                            [&]<class E>(ListInto<E> list) {
                                expect(kListOf<E>);
                                List(l, *list.list, where, depth);
                            },
                            [&]<class E>(E* r) {
                                expect(kClassOf<E>);
                                Record(l, *r, depth);
                            },
                            [&](const auto&) { NotA(target, where); }},
                   target);
    }

    template <class E>
    void List(Layout& l, std::optional<std::vector<E>>& out, const Where& where,
              std::uint32_t depth) {
        ListHeader header;
        // Points at the caller's place, which outlives the reading of this header.
        header.items.list = &where;
        header.items.id = 0;
        Record(l, header, depth);
        if (header.size < 0) Fail(fmt::format("{} has a bad count {}", where.Text(), header.size));
        // The vector exists before its array is found, so a list with an empty array ends up
        // empty, not absent.
        std::vector<E>& items = out.emplace();
        // Most often the array is still to come and this leaves a note; an array that was already
        // met empty is settled at once.
        Refer(header.items.id, ItemsInto<E>{&items, header.size}, where, depth);
    }

    // The record type's members in its order, each with what its layout says of it.
    template <class R>
    void Record(Layout& l, R& r, std::uint32_t depth) {
        // Done for the first object of a layout and reused for all later ones.
        if (!l.planned) Plan<R>(l);
        // A damaged structure is the worse fault, so a lacking member is told at the end.
        if (!l.missing.empty() && lacking_.empty()) lacking_ = l.missing;
        std::size_t at = 0;
        if (l.inOrder) {
            // Record and layout agree from the start, so one counter serves both and no names are
            // compared.
            R::Members(r, [&](const char* name, auto& field) {
                Field(l.members[at], Where{&l.name, name}, field, depth);
                ++at;
            });
            // What follows the record's last member is unknown to it, such as `_version` in a
            // list, and must be read to get past it.
            for (; at < l.members.size(); ++at) SkipMember(l.members[at], depth);
            return;
        }
        // Values have to be read in the order of the message, so this goes by the layout and looks
        // up the record's field. With fieldOf {1, -1, 0} it reads the second field, skips one and
        // reads the first.
        for (; at < l.members.size(); ++at) {
            int wanted = l.fieldOf[at];
            if (wanted < 0) {
                SkipMember(l.members[at], depth);
                continue;
            }
            int k = 0;
            // Members offers no access by position, so all are visited and the counter picks the
            // one wanted.
            R::Members(r, [&](const char* name, auto& field) {
                if (k++ == wanted) Field(l.members[at], Where{&l.name, name}, field, depth);
            });
        }
    }

    template <class R>
    static void Plan(Layout& l) {
        std::vector<const char*> fields;
        // An empty record is enough, as just the names are taken from it.
        const R blank{};
        R::Members(blank, [&](const char* name, const auto&) { fields.push_back(name); });
        l.fieldOf.assign(l.names.size(), -1);
        // A record with more members than the layout cannot match it from the start. The loop then
        // clears the flag at the first member that is lacking or out of place.
        l.inOrder = fields.size() <= l.names.size();
        for (std::size_t k = 0; k < fields.size(); ++k) {
            std::size_t at = 0;
            while (at < l.names.size() && l.names[at] != fields[k]) ++at;
            if (at == l.names.size()) {
                // Kept as text and not thrown: reading goes on, and Run reports it if nothing
                // worse turns up.
                if (l.missing.empty())
                    l.missing = fmt::format("{} has no member '{}'", l.name, fields[k]);
                l.inOrder = false;
                continue;
            }
            l.fieldOf[at] = static_cast<int>(k);
            // Layout names `_items`, `_size`, `_version` against the fields `_items`, `_size` give
            // fieldOf {0, 1, -1} and stay in order. With `_size` first it is {1, 0, -1} and the
            // slower path is taken.
            l.inOrder = l.inOrder && at == k;
        }
        l.planned = true;
    }

    // The type of the field picks the branch at compile time. A member declared primitive is
    // stored bare, without a record byte, so the declared kind must be looked at before a record
    // is read.
    template <class V>
    void Field(const Declared& d, const Where& where, V& out, std::uint32_t depth) {
        if constexpr (std::is_same_v<V, std::int32_t>) {
            if (d.kind == BinaryType::Primitive && d.primitive == PrimitiveType::Int32)
                out = in_.I32();
            else
                out = Boxed(d, where, PrimitiveType::Int32, "a 32-bit integer").int32;
        } else if constexpr (std::is_same_v<V, bool>) {
            if (d.kind == BinaryType::Primitive && d.primitive == PrimitiveType::Boolean)
                out = in_.Boolean();
            else
                out = Boxed(d, where, PrimitiveType::Boolean, "a boolean").boolean;
        } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            // Most texts are null or written where they are first used.
            if (d.kind != BinaryType::Primitive) {
                // Peeked, not read: for other records, Value below has to find the record byte
                // still in place.
                auto next = static_cast<RecordType>(in_.Peek());
                if (next == RecordType::ObjectNull) {
                    in_.U8();
                    out.reset();
                    return;
                }
                if (next == RecordType::BinaryObjectString) {
                    in_.U8();
                    std::int32_t id = in_.I32();
                    std::string_view text = in_.StringView();
                    // Entered with its place in the message, so that later references to the same
                    // text can copy it.
                    NewId(id, State::Text, text);
                    out.emplace(text);
                    return;
                }
            }
            Value(TextInto{&out}, where, depth, nullptr);
        } else if constexpr (std::is_enum_v<V>) {
            // Enumerations are written in place, after the first by their layout's id.
            if (d.kind != BinaryType::Primitive &&
                static_cast<RecordType>(in_.Peek()) == RecordType::ClassWithId) {
                in_.U8();
                std::int32_t id = in_.I32();
                // Enumerations have object ids too; leaving this one out would let a later object
                // use it again.
                NewId(id, State::Decoded);
                Layout& l = LayoutOf(RecordType::ClassWithId, id);
                // The first enumeration of a layout fails this test, as it is not planned yet, and
                // goes through Class, which plans it. Later ones are read here as a bare integer.
                if (l.type == kClassOf<V> && l.inOrder && l.members.size() == 1 &&
                    l.members[0].kind == BinaryType::Primitive &&
                    l.members[0].primitive == PrimitiveType::Int32) {
                    out = static_cast<V>(in_.I32());
                    return;
                }
                // Both ids have been read by now, so this goes on in Class, one level deeper, as
                // Value would have done.
                return Class(l, EnumInto<V>{&out}, where, depth + 1);
            }
            if (d.kind == BinaryType::Primitive) NotA(EnumInto<V>{&out}, where);
            Value(EnumInto<V>{&out}, where, depth, nullptr);
        } else if constexpr (std::is_same_v<V, ListHeader::Items>) {
            // Told as a fault of the list: "GameData.stages has no items array".
            if (d.kind == BinaryType::Primitive) NotA(ItemsId{&out}, *out.list);
            Value(ItemsId{&out}, *out.list, depth, nullptr);
        } else {
            Target target = TargetOf(out);
            // A bare primitive must be refused here; Value would take its first byte for a record
            // type.
            if (d.kind == BinaryType::Primitive) NotA(target, where);
            Value(target, where, depth, nullptr);
        }
    }

    // These overloads choose the target by the type of the field, so a new kind of member in a
    // record needs one here.
    static Target TargetOf(std::optional<std::string>& out) { return TextInto{&out}; }
    static Target TargetOf(std::optional<UserData>& out) { return UserInto{&out}; }
    template <class V>
    requires std::is_enum_v<V>
    static Target TargetOf(V& out) { return EnumInto<V>{&out}; }
    template <class E>
    static Target TargetOf(std::optional<std::vector<E>>& out) {
        return ListInto<E>{&out};
    }

    // Just the half that was asked for is set; the other keeps its default.
    struct Scalar {
        std::int32_t int32 = 0;
        bool boolean = false;
    };
    // An integer or boolean member not declared as one: it must still be one, boxed.
    Scalar Boxed(const Declared& d, const Where& where, PrimitiveType wanted, const char* kind) {
        auto wrong = [&] { Fail(fmt::format("{} is not {}", where.Text(), kind)); };
        // A primitive of another type is an error and is not converted.
        if (d.kind == BinaryType::Primitive) wrong();
        auto record = static_cast<RecordType>(in_.U8());
        while (record == RecordType::BinaryLibrary) {
            Library();
            record = static_cast<RecordType>(in_.U8());
        }
        // The type byte is read only if the record is a boxed primitive. As `wrong` throws, the
        // value below is of the wanted type.
        if (record != RecordType::MemberPrimitiveTyped || PrimitiveOf(in_.U8()) != wanted) wrong();
        Scalar s;
        if (wanted == PrimitiveType::Int32)
            s.int32 = in_.I32();
        else
            s.boolean = in_.Boolean();
        return s;
    }

    void SkipMember(const Declared& d, std::uint32_t depth) {
        // A bare primitive is passed over by its declared type, as nothing in the message marks
        // its length. Other members go through Value, where a skipped reference still awaits its
        // object, so that object counts as reachable.
        if (d.kind == BinaryType::Primitive)
            in_.Value(d.primitive);
        else
            Value(Skip{}, Where{}, depth, nullptr);
    }
    void SkipMembers(const Layout& l, std::uint32_t depth) {
        for (const Declared& d : l.members) SkipMember(d, depth);
    }

    std::int32_t ArrayHeader(RecordType record, std::int32_t id, Declared& element) {
        std::int32_t length = 0;
        if (record == RecordType::BinaryArray) {
            // The general form gives shape and rank before the length and may name an element
            // class. The three short forms have a length and, for primitives, one type byte.
            std::uint8_t shape = in_.U8();
            std::int32_t rank = in_.I32();
            // Single (0) or jagged (1), one dimension, zero-based: what lists hold.
            if (shape > 1 || rank != 1)
                Fail(fmt::format("array {} has an unsupported shape {} of rank {}", id, shape,
                                 rank));
            length = in_.I32();
            element = TypeInfo(in_.U8());
        } else {
            length = in_.I32();
            if (record == RecordType::ArraySinglePrimitive)
                element = Declared{BinaryType::Primitive, PrimitiveOf(in_.U8())};
            else
                element = Declared{record == RecordType::ArraySingleObject ? BinaryType::Object
                                                                           : BinaryType::String};
        }
        // Both forms pass here, so the callers can rely on a length of 0 or more.
        if (length < 0) Fail(fmt::format("array {} has negative length {}", id, length));
        return length;
    }

    // Gets arrays with at least one slot, as Object handles empty ones. The items are judged by
    // their own class when they are decoded, not by the declared element type.
    void Items(const Declared& element, std::int32_t length, std::int32_t id, Target target,
               const Where& where, std::uint32_t depth) {
        std::visit(Overload{[&](Skip) { SkipItems(element, length, 0, id, depth); },
                            [&]<class E>(ItemsInto<E> t) {
                                ListItems(element, length, id, t, where, depth);
                            },
                            [&](const auto&) { NotA(target, where); }},
                   target);
    }

    // The first `size` slots hold the list's items; the rest is spare room, mostly empty.
    template <class E>
    void ListItems(const Declared& element, std::int32_t length, std::int32_t id, ItemsInto<E> list,
                   const Where& where, std::uint32_t depth) {
        // An array may be longer than its list: a size of 3 and a length of 4 mean three items and
        // one spare slot. The reverse would read items that are not there.
        if (list.size > length) Fail(fmt::format("{} has a bad count {}", where.Text(), list.size));
        if (list.size > 0 && element.kind == BinaryType::Primitive)
            Fail(fmt::format("{}[0] is not a {}", where.Text(), kTypeName<E>));
        // The size comes from the message, so it is held against the bytes that are left before
        // the vector is made that large.
        in_.NeedItems(list.size, kLeastItemBytes);
        // Sized once, before any item is read: notes will hold pointers to the items, and growing
        // the vector later would leave them dangling.
        list.items->resize(static_cast<std::size_t>(list.size));
        for (std::int32_t i = 0; i < list.size; ++i) {
            std::int64_t run = 0;
            Value(&(*list.items)[static_cast<std::size_t>(i)], Where{where.owner, where.member, i},
                  depth, &run);
            // A run that starts among the items means a null item, which is refused, so spare
            // slots are counted from exactly `size` on.
            if (run != 0) Fail(fmt::format("{}[{}] is null", where.Text(), i));
        }
        SkipItems(element, length, list.size, id, depth);
    }

    void SkipItems(const Declared& element, std::int32_t length, std::int32_t from, std::int32_t id,
                   std::uint32_t depth) {
        if (element.kind == BinaryType::Primitive) {
            // Checks the bytes needed for all the remaining slots at once, before going through
            // them.
            in_.NeedItems(length - from, nrbf::MinimumSize(element.primitive));
            for (std::int32_t i = from; i < length; ++i) in_.Value(element.primitive);
            return;
        }
        // Counted in 64 bits, so that adding a run of up to 2^31 - 1 cannot overflow.
        for (std::int64_t i = from; i < length;) {
            std::int64_t run = 0;
            Value(Skip{}, Where{}, depth, &run);
            // With 5 slots left, a run of 5 ends the array and one of 6 is an error, since it
            // would take in what follows the array.
            if (run > length - i) Fail(fmt::format("empty slots run past the end of array {}", id));
            i += run == 0 ? 1 : run;
        }
    }

    static constexpr std::size_t kCheckedNames = 16;

    std::string_view bytes_;
    nrbf::ByteReader in_;
    std::uint32_t maxDepth_;
    nrbf::IdTable ids_;
    // Indexed by the values in ids_. Entries are added and changed but not removed, so an index
    // stays good.
    std::vector<Seen> seen_;
    std::vector<Note> notes_;
    // The number of entries in seen_ that are Awaited; it must be 0 at the end of the message.
    std::size_t awaited_ = 0;
    std::unordered_set<std::int32_t> libraries_;
    // A deque, because recent_ and the owners in Where hold addresses of layouts and of their
    // names.
    std::deque<Layout> layouts_;
    // From the id of the object that brought the metadata to its index in layouts_.
    nrbf::IdTable layoutAt_;
    struct Recent {
        std::int32_t id = 0;
        Layout* layout = nullptr;
    };
    // The last two layouts used by reference, the latest first; null until one is found.
    Recent recent_[2];
    std::vector<std::pair<std::string_view, SaveClass>> checkedNames_;
    std::uint64_t copyBudget_;
    // The first lacking member met, kept until the structure of the whole message has been found
    // sound.
    std::string lacking_;
};

}  // namespace

// The decoder lives for this one call. Its pointers into the result are gone when it returns, and
// the texts given back are copies, so the bytes need not be kept.
engine::Result<GameData> save_decoders::DecodeStrictly(std::string_view bytes) {
    try {
        return Decoder(bytes).Run();
    } catch (const std::exception& e) {
        // FormatError for bad input; anything else (out of memory) is reported the same way.
        return engine::Error{e.what()};
    }
}

engine::Result<GameData> SaveFileCodec::Decode(std::string_view bytes) {
    // No value from the quick way is not an error: the strict reader starts again from the first
    // byte and decides, with its own message if it fails.
    if (auto quick = save_decoders::DecodeQuickly(bytes)) return std::move(*quick);
    return save_decoders::DecodeStrictly(bytes);
}

}  // namespace game
