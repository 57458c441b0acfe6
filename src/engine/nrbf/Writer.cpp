/*
 * Encodes a graph of objects by writing the root and then working through a queue that fills while
 * records are written. Strings and value-type instances go into the record that first mentions
 * them; other objects are mentioned by id and queued. The ids ties this together: an object gets
 * its id at its first mention, so later mentions become plain references and cycles come to an
 * end. Failures are thrown from any depth and turned into an Error in Write, so a partial message
 * is never returned.
 */
#include "engine/nrbf/Writer.h"

#include <fmt/format.h>

#include <deque>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/MessageWriter.h"

namespace engine::nrbf {

namespace {

[[noreturn]] void Fail(std::string message) {
    throw FormatError(std::move(message));
}

class Emitter {
public:
    // A typical record with its share of member values is some 24 bytes.
    explicit Emitter(const Document& doc) : doc_(doc), out_(doc.size() * 24), ids_(doc.size(), 0) {}

    std::string Run() {
        CheckRef(doc_.root);
        // The header names the root's id, so the id is taken here and found again when the record
        // is written.
        out_.Header(IdFor(doc_.root));
        WriteObject(doc_.root);
        while (!scheduled_.empty()) {
            ObjectRef next = scheduled_.front();
            scheduled_.pop_front();
            WriteObject(next);
        }
        return out_.Finish();
    }

private:
    void CheckRef(ObjectRef ref) const {
        if (!doc_.Contains(ref)) Fail(fmt::format("reference to missing object {}", ref.index));
    }

    std::int32_t IdFor(ObjectRef ref) {
        // The index is not checked here, so a reference must have passed CheckRef first.
        if (ids_[ref.index] == 0) ids_[ref.index] = out_.NewId();
        return ids_[ref.index];
    }

    void WriteObject(ObjectRef ref) {
        const Object& object = doc_.Get(ref);
        if (const auto* text = std::get_if<std::string>(&object))
            out_.String(IdFor(ref), *text);
        else if (const auto* c = std::get_if<ClassObject>(&object))
            WriteClass(ref, *c);
        else
            WriteArray(ref, std::get<ArrayObject>(object));
    }

    void WriteClass(ObjectRef ref, const ClassObject& c) {
        if (!c.layout)
            Fail(fmt::format("object {} is a class instance without a layout", ref.index));
        const ClassLayout& layout = *c.layout;
        // Checked before the instance's record is begun, since the loop below indexes types and
        // names by the position of the value.
        if (layout.memberTypes.size() != layout.memberNames.size() ||
            c.values.size() != layout.memberNames.size())
            Fail(fmt::format("an instance of '{}' does not match its layout", layout.name));
        out_.Class(IdFor(ref), layout);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const MemberType& type = layout.memberTypes[i];
            if (type.kind != BinaryType::Primitive) {
                WriteRecordValue(c.values[i]);
                continue;
            }
            // The layout has already declared the type, so the value must be of exactly that type;
            // nothing is converted.
            const auto* p = std::get_if<Primitive>(&c.values[i]);
            if (!p || TypeOf(*p) != type.primitive)
                Fail(fmt::format("member '{}' of '{}' does not hold its declared primitive",
                                 layout.memberNames[i], layout.name));
            out_.Value(*p);
        }
    }

    void WriteArray(ObjectRef ref, const ArrayObject& a) {
        const MemberType& type = *a.elementType;
        out_.Array(IdFor(ref), type, static_cast<std::int32_t>(a.items.size()));
        if (type.kind == BinaryType::Primitive) {
            for (const Value& v : a.items) {
                const auto* p = std::get_if<Primitive>(&v);
                if (!p || TypeOf(*p) != type.primitive)
                    Fail("a primitive array holds a value of another type");
                out_.Value(*p);
            }
            return;
        }
        // Neighbouring nulls are gathered into one call: A, null, null, B gives a record for A,
        // Nulls(2) and a record for B.
        for (std::size_t i = 0; i < a.items.size();) {
            std::size_t run = 0;
            while (i + run < a.items.size() && std::holds_alternative<Null>(a.items[i + run]))
                ++run;
            if (run == 0) {
                WriteRecordValue(a.items[i++]);
                continue;
            }
            out_.Nulls(run);
            i += run;
        }
    }

    void WriteRecordValue(const Value& value) {
        if (std::holds_alternative<Null>(value)) {
            out_.Null();
        } else if (const auto* p = std::get_if<Primitive>(&value)) {
            out_.Boxed(*p);
        } else {
            ObjectRef ref = std::get<ObjectRef>(value);
            CheckRef(ref);
            // An id means the object is written, being written or queued, so a reference is
            // enough.
            if (ids_[ref.index] != 0) {
                out_.Reference(ids_[ref.index]);
                return;
            }
            const Object& object = doc_.Get(ref);
            const auto* c = std::get_if<ClassObject>(&object);
            // Nested value types recurse from here through WriteClass, which takes the instance's
            // id before its members, so one that leads back to itself ends in a reference.
            if (std::holds_alternative<std::string>(object) || (c && c->isValueType)) {
                WriteObject(ref);
                return;
            }
            // Taking the id before queuing keeps the object from being queued twice.
            out_.Reference(IdFor(ref));
            scheduled_.push_back(ref);
        }
    }

    const Document& doc_;
    MessageWriter out_;
    // The message id of each object by its index in the document; 0 until it is first mentioned.
    std::vector<std::int32_t> ids_;
    // Objects that have an id but no record yet, in order of first mention.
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
