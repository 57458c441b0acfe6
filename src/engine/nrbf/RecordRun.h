#pragma once
#include <cassert>
#include <cstdint>
#include <string_view>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/ClassLayout.h"
#include "engine/nrbf/LayoutsAtHand.h"
#include "engine/nrbf/MessageWriter.h"
#include "engine/nrbf/RecordType.h"

namespace engine::nrbf {

// A run of a message's records written apart from it, side by side with other runs on
// other threads. It is measured first (RecordSizes); the message then gives it its ids and
// its place (MessageWriter::NewIds and Skip), and RecordRun fills that place. A run's class
// records refer to layouts the message has already written in full, by their id. Both take
// the calls MessageWriter takes for the records they know, so one walk of the caller's
// records drives any of the three.

// What a run takes: its bytes, and the ids it gives out, counted from 0.
class RecordSizes {
public:
    std::int32_t NewId() { return ids_++; }
    void Class(std::int32_t, const ClassLayout&) { bytes_ += kClassById; }
    void String(std::int32_t, std::string_view text) {
        bytes_ += kTagAndId + ByteWriter::StringBytes(text.size());
    }
    void Reference(std::int32_t) { bytes_ += kTagAndId; }
    void Null() { bytes_ += 1; }
    void Int(std::int32_t) { bytes_ += 4; }
    void Bool(bool) { bytes_ += 1; }

    std::size_t bytes() const { return bytes_; }
    std::size_t ids() const { return static_cast<std::size_t>(ids_); }

private:
    static constexpr std::size_t kTagAndId = 5;
    static constexpr std::size_t kClassById = kTagAndId + 4;  // and the layout's id
    std::size_t bytes_ = 0;
    std::int32_t ids_ = 0;
};

// Writes a measured run at `place`, giving out ids from `firstId`. The message is only
// read, for its layouts' ids, so runs may be written while it waits.
class RecordRun {
public:
    RecordRun(const MessageWriter& message, char* place, std::int32_t firstId)
        : message_(message), at_(place), nextId_(firstId) {}

    std::int32_t NewId() { return nextId_++; }
    void Class(std::int32_t id, const ClassLayout& layout) {
        std::int32_t first = atHand_.Find(layout);
        if (first == 0) {
            first = message_.LayoutId(layout);
            atHand_.Keep(layout, first);
        }
        assert(first != 0 && "a run's layouts are written before it");
        at_ = ByteWriter::Store(at_, Tag(RecordType::ClassWithId), id, first);
    }
    void String(std::int32_t id, std::string_view text) {
        at_ = ByteWriter::Store(at_, Tag(RecordType::BinaryObjectString), id);
        at_ += ByteWriter::StoreString(at_, text);
    }
    void Reference(std::int32_t id) {
        at_ = ByteWriter::Store(at_, Tag(RecordType::MemberReference), id);
    }
    void Null() { at_ = ByteWriter::Store(at_, Tag(RecordType::ObjectNull)); }
    void Int(std::int32_t v) { at_ = ByteWriter::Store(at_, v); }
    void Bool(bool v) { at_ = ByteWriter::Store(at_, static_cast<std::uint8_t>(v ? 1 : 0)); }

    // Where the run has got to: its place plus its measured bytes once it is all written.
    const char* end() const { return at_; }

private:
    static std::uint8_t Tag(RecordType type) { return static_cast<std::uint8_t>(type); }

    const MessageWriter& message_;
    char* at_;
    std::int32_t nextId_;
    LayoutsAtHand atHand_;
};

}  // namespace engine::nrbf
