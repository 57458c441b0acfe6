#include "engine/nrbf/Writer.h"

#include <fmt/format.h>

#include <deque>
#include <unordered_map>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/RecordType.h"

namespace engine::nrbf {

namespace {

[[noreturn]] void Fail(std::string message) {
    throw FormatError(std::move(message));
}

class Emitter {
public:
    explicit Emitter(const Document& doc) : doc_(doc), ids_(doc.size(), 0) {
        out_.Reserve(doc.size() * 24);  // a typical record with its share of member values
    }

    std::string Run() {
        CheckRef(doc_.root);
        Record(RecordType::SerializedStreamHeader);
        out_.I32(IdFor(doc_.root));
        out_.I32(-1);  // header id
        out_.I32(1);   // version 1.0
        out_.I32(0);
        WriteObject(doc_.root);
        while (!scheduled_.empty()) {
            ObjectRef next = scheduled_.front();
            scheduled_.pop_front();
            WriteObject(next);
        }
        Record(RecordType::MessageEnd);
        return out_.Take();
    }

private:
    void Record(RecordType type) { out_.U8(static_cast<std::uint8_t>(type)); }

    void CheckRef(ObjectRef ref) const {
        if (!doc_.Contains(ref)) Fail(fmt::format("reference to missing object {}", ref.index));
    }

    std::int32_t IdFor(ObjectRef ref) {
        if (ids_[ref.index] == 0) ids_[ref.index] = nextId_++;
        return ids_[ref.index];
    }

    std::int32_t LibraryId(const std::string& name) {
        auto [it, added] = libraries_.try_emplace(name, 0);
        if (added) {
            it->second = nextId_++;
            Record(RecordType::BinaryLibrary);
            out_.I32(it->second);
            out_.String(name);
        }
        return it->second;
    }

    // Libraries must be declared before the record that names them.
    void DeclareLibraries(const MemberType& type) {
        if (type.kind == BinaryType::Class) LibraryId(type.library);
    }

    void TypeInfo(ByteWriter& w, const MemberType& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                w.U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                w.String(type.className);
                break;
            case BinaryType::Class:
                w.String(type.className);
                w.I32(LibraryId(type.library));
                break;
            default:
                break;
        }
    }

    void WriteObject(ObjectRef ref) {
        const Object& object = doc_.Get(ref);
        if (const auto* text = std::get_if<std::string>(&object)) {
            Record(RecordType::BinaryObjectString);
            out_.I32(IdFor(ref));
            out_.String(*text);
        } else if (const auto* c = std::get_if<ClassObject>(&object)) {
            WriteClass(ref, *c);
        } else {
            WriteArray(ref, std::get<ArrayObject>(object));
        }
    }

    void WriteClass(ObjectRef ref, const ClassObject& c) {
        const ClassLayout& layout = *c.layout;
        if (layout.memberTypes.size() != layout.memberNames.size() ||
            c.values.size() != layout.memberNames.size())
            Fail(fmt::format("an instance of '{}' does not match its layout", layout.name));
        std::int32_t id = IdFor(ref);
        if (std::int32_t first = WrittenLayout(layout, id)) {
            Record(RecordType::ClassWithId);
            out_.I32(id);
            out_.I32(first);
        } else {
            // Libraries must be declared before the record that names them.
            if (!layout.library.empty()) LibraryId(layout.library);
            for (const MemberType& t : layout.memberTypes) DeclareLibraries(t);
            Record(layout.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                          : RecordType::ClassWithMembersAndTypes);
            out_.I32(id);
            out_.String(layout.name);
            out_.I32(static_cast<std::int32_t>(layout.memberNames.size()));
            for (const std::string& n : layout.memberNames) out_.String(n);
            for (const MemberType& t : layout.memberTypes)
                out_.U8(static_cast<std::uint8_t>(t.kind));
            for (const MemberType& t : layout.memberTypes) TypeInfo(out_, t);
            if (!layout.library.empty()) out_.I32(LibraryId(layout.library));
        }
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const MemberType& type = layout.memberTypes[i];
            if (type.kind != BinaryType::Primitive) {
                WriteRecordValue(c.values[i]);
                continue;
            }
            const auto* p = std::get_if<Primitive>(&c.values[i]);
            if (!p || TypeOf(*p) != type.primitive)
                Fail(fmt::format("member '{}' of '{}' does not hold its declared primitive",
                                 layout.memberNames[i], layout.name));
            out_.Value(*p);
        }
    }

    // The id of the record that first wrote this layout, or 0 when this one (`id`) is
    // the first. Records of one class usually come in runs, so the last answer is kept.
    std::int32_t WrittenLayout(const ClassLayout& layout, std::int32_t id) {
        if (&layout == lastLayout_) return lastLayoutId_;
        auto [it, added] = layouts_.try_emplace(&layout, id);
        lastLayout_ = &layout;
        lastLayoutId_ = it->second;
        return added ? 0 : it->second;
    }

    void WriteArray(ObjectRef ref, const ArrayObject& a) {
        const MemberType& type = *a.elementType;
        DeclareLibraries(type);
        auto length = static_cast<std::int32_t>(a.items.size());
        switch (type.kind) {
            case BinaryType::Primitive:
                Record(RecordType::ArraySinglePrimitive);
                out_.I32(IdFor(ref));
                out_.I32(length);
                out_.U8(static_cast<std::uint8_t>(type.primitive));
                for (const Value& v : a.items) {
                    const auto* p = std::get_if<Primitive>(&v);
                    if (!p || TypeOf(*p) != type.primitive)
                        Fail("a primitive array holds a value of another type");
                    out_.Value(*p);
                }
                return;
            case BinaryType::Object:
            case BinaryType::String:
                Record(type.kind == BinaryType::Object ? RecordType::ArraySingleObject
                                                       : RecordType::ArraySingleString);
                out_.I32(IdFor(ref));
                out_.I32(length);
                break;
            default:
                Record(RecordType::BinaryArray);
                out_.I32(IdFor(ref));
                out_.U8(0);   // single
                out_.I32(1);  // rank
                out_.I32(length);
                out_.U8(static_cast<std::uint8_t>(type.kind));
                TypeInfo(out_, type);
                break;
        }
        for (std::size_t i = 0; i < a.items.size();) {
            std::size_t run = 0;
            while (i + run < a.items.size() && std::holds_alternative<Null>(a.items[i + run]))
                ++run;
            if (run == 0) {
                WriteRecordValue(a.items[i++]);
                continue;
            }
            WriteNulls(run);
            i += run;
        }
    }

    void WriteNulls(std::size_t run) {
        if (run == 1) {
            Record(RecordType::ObjectNull);
        } else if (run < 256) {
            Record(RecordType::ObjectNullMultiple256);
            out_.U8(static_cast<std::uint8_t>(run));
        } else {
            Record(RecordType::ObjectNullMultiple);
            out_.I32(static_cast<std::int32_t>(run));
        }
    }

    void WriteRecordValue(const Value& value) {
        if (std::holds_alternative<Null>(value)) {
            Record(RecordType::ObjectNull);
        } else if (const auto* p = std::get_if<Primitive>(&value)) {
            Record(RecordType::MemberPrimitiveTyped);
            out_.U8(static_cast<std::uint8_t>(TypeOf(*p)));
            out_.Value(*p);
        } else {
            ObjectRef ref = std::get<ObjectRef>(value);
            CheckRef(ref);
            if (ids_[ref.index] != 0) {
                Record(RecordType::MemberReference);
                out_.I32(ids_[ref.index]);
                return;
            }
            const Object& object = doc_.Get(ref);
            const auto* c = std::get_if<ClassObject>(&object);
            if (std::holds_alternative<std::string>(object) || (c && c->isValueType)) {
                WriteObject(ref);
                return;
            }
            Record(RecordType::MemberReference);
            out_.I32(IdFor(ref));
            scheduled_.push_back(ref);
        }
    }

    const Document& doc_;
    ByteWriter out_;
    std::vector<std::int32_t> ids_;
    std::int32_t nextId_ = 1;
    std::unordered_map<std::string, std::int32_t> libraries_;
    // Where each layout was first written; later instances refer to it.
    std::unordered_map<const ClassLayout*, std::int32_t> layouts_;
    const ClassLayout* lastLayout_ = nullptr;
    std::int32_t lastLayoutId_ = 0;
    std::deque<ObjectRef> scheduled_;
};

}  // namespace

Result<std::string> Write(const Document& document) {
    try {
        return Emitter(document).Run();
    } catch (const std::exception& e) {
        return Error{e.what()};
    }
}

}  // namespace engine::nrbf
