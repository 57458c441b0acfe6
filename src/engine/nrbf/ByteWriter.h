#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/nrbf/Primitive.h"

namespace engine::nrbf {

// Appends the format's little-endian scalars and length-prefixed strings to a buffer.
class ByteWriter {
public:
    void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void I32(std::int32_t v) { LittleEndian(static_cast<std::uint32_t>(v), 4); }
    void Raw(std::string_view bytes) { out_.append(bytes); }
    // A string with its byte length in front, seven bits per byte.
    void String(std::string_view text);
    // The bare value, as members of a primitive type and primitive arrays hold it. The
    // kinds saves are made of are written here, in line.
    void Value(const Primitive& value) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            I32(*i);
        else if (const auto* b = std::get_if<bool>(&value))
            U8(*b ? 1 : 0);
        else
            OtherValue(value);
    }

    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    const std::string& bytes() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void OtherValue(const Primitive& value);
    void LittleEndian(std::uint64_t v, int bytes) {
        char buf[8];
        for (int i = 0; i < bytes; ++i) buf[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        out_.append(buf, static_cast<std::size_t>(bytes));
    }

    std::string out_;
};

}  // namespace engine::nrbf
