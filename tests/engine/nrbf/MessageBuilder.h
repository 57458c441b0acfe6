/*
 * Assembles serialized messages for tests, with chained calls that append to one ByteWriter.
 * Nothing is checked: ids, counts and record order are the caller's to get right, or wrong on
 * purpose.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/RecordType.h"

namespace engine::nrbf::testing {

// Builds raw messages byte by byte, so a test can write exactly the damage it means.
class MessageBuilder {
public:
    MessageBuilder& U8(std::uint8_t v) {
        w_.U8(v);
        return *this;
    }
    MessageBuilder& I32(std::int32_t v) {
        w_.I32(v);
        return *this;
    }
    MessageBuilder& Str(std::string_view s) {
        w_.String(s);
        return *this;
    }
    MessageBuilder& Raw(std::string_view bytes) {
        w_.Raw(bytes);
        return *this;
    }
    MessageBuilder& Record(RecordType r) { return U8(static_cast<std::uint8_t>(r)); }

    // Root id, then -1, then version 1.0 as major and minor number.
    MessageBuilder& Header(std::int32_t root = 1) {
        return Record(RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0);
    }
    MessageBuilder& Library(std::int32_t id, std::string_view name) {
        return Record(RecordType::BinaryLibrary).I32(id).Str(name);
    }
    // A class "name" of library 2 with one member "next" declared as that class.
    MessageBuilder& Node(std::int32_t id, std::string_view name = "Node") {
        // The value of next isn't written here; the caller appends it, with Null(), Ref() or
        // another Node() that nests inside this one. Of the two closing 2s, the first is the
        // library of the member's type and the second that of the class itself, so a valid message
        // declares library 2 earlier.
        return Record(RecordType::ClassWithMembersAndTypes)
            .I32(id)
            .Str(name)
            .I32(1)
            .Str("next")
            .U8(4)
            .Str(name)
            .I32(2)
            .I32(2);
    }
    MessageBuilder& Ref(std::int32_t id) { return Record(RecordType::MemberReference).I32(id); }
    MessageBuilder& Null() { return Record(RecordType::ObjectNull); }
    MessageBuilder& End() { return Record(RecordType::MessageEnd); }

    std::string bytes() const { return std::string(w_.bytes()); }

private:
    ByteWriter w_;
};

}  // namespace engine::nrbf::testing
