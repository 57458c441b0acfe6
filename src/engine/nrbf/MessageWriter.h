#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/ClassLayout.h"
#include "engine/nrbf/LayoutsAtHand.h"
#include "engine/nrbf/MemberType.h"
#include "engine/nrbf/Primitive.h"
#include "engine/nrbf/RecordType.h"

namespace engine::nrbf {

// Writes one message record by record, as .NET's BinaryFormatter lays them out: object
// and library ids from one counter, each library declared just before its first use, a
// ClassLayout written in full once and by id afterwards. The caller walks its objects in
// the order they are to appear; Write (over a Document) is one such caller, and a codec
// may walk its own records directly to skip building a Document. Layouts and types are
// known by their address, so they must stay as they are while the message is written.
class MessageWriter {
public:
    explicit MessageWriter(std::size_t reserveBytes = 0) { out_.Reserve(reserveBytes); }

    // The next free id, for an object about to be written or referred to.
    std::int32_t NewId() { return nextId_++; }

    void Header(std::int32_t rootId);
    // A class record with its member declarations, or after the first by its layout's
    // id; its member values follow.
    void Class(std::int32_t id, const ClassLayout& layout) {
        std::int32_t first = atHand_.Find(layout);
        if (first == 0) {
            first = FirstWritten(layout, id);
            if (first == id) return FullClass(id, layout);
        }
        ClassById(id, first);
    }
    // An array record of that element type; its items follow.
    void Array(std::int32_t id, const MemberType& element, std::int32_t length);
    void String(std::int32_t id, std::string_view text) {
        out_.Put(Tag(RecordType::BinaryObjectString), id);
        out_.String(text);
    }
    void Reference(std::int32_t id) { out_.Put(Tag(RecordType::MemberReference), id); }
    // References to `count` records about to be written under consecutive new ids, as an
    // array's items are; gives the first id.
    std::int32_t NewReferences(std::size_t count) {
        std::int32_t first = nextId_;
        for (std::size_t i = 0; i < count; ++i) Reference(nextId_++);
        return first;
    }
    void Null() { Record(RecordType::ObjectNull); }
    // A run of empty array slots.
    void Nulls(std::size_t run);
    // A primitive in a slot not declared as one: its type, then its value.
    void Boxed(const Primitive& value);
    // The bare value of a member declared primitive.
    void Value(const Primitive& value) { out_.Value(value); }
    void Int(std::int32_t v) { out_.I32(v); }
    void Bool(bool v) { out_.U8(v ? 1 : 0); }

    // For records written apart (RecordRun): `count` ids for them, the first given back,
    // and the `bytes` they take, measured ahead (RecordSizes), to be filled in their place.
    std::int32_t NewIds(std::size_t count) {
        std::int32_t first = nextId_;
        nextId_ += static_cast<std::int32_t>(count);
        return first;
    }
    char* Skip(std::size_t bytes) { return out_.Skip(bytes); }
    // The id of the record that wrote `layout` in full, or 0 when none has yet.
    std::int32_t LayoutId(const ClassLayout& layout) const {
        auto it = layouts_.find(&layout);
        return it == layouts_.end() ? 0 : it->second;
    }

    // Ends the message and gives its bytes.
    std::string Finish();

private:
    static std::uint8_t Tag(RecordType type) { return static_cast<std::uint8_t>(type); }
    void Record(RecordType type) { out_.U8(Tag(type)); }
    std::int32_t LibraryId(const std::string& name);
    void DeclareLibraries(const MemberType& type);
    void TypeInfo(const MemberType& type);
    std::int32_t FirstWritten(const ClassLayout& layout, std::int32_t id);
    void ClassById(std::int32_t id, std::int32_t first) {
        out_.Put(Tag(RecordType::ClassWithId), id, first);
    }
    void FullClass(std::int32_t id, const ClassLayout& layout);

    ByteWriter out_;
    std::int32_t nextId_ = 1;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::string lastLibrary_;
    const std::string* lastLibraryName_ = nullptr;  // where the caller keeps it
    std::int32_t lastLibraryId_ = 0;
    // Where each layout was first written; later instances refer to it.
    std::unordered_map<const ClassLayout*, std::int32_t> layouts_;
    LayoutsAtHand atHand_;
};

}  // namespace engine::nrbf
