#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/nrbf/Primitive.h"

namespace engine::nrbf {

// Thrown inside the reader on bad input and caught at its entry point; never leaves it.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the format's scalars from a byte buffer. Every read is checked against the
// bytes left, so a damaged length can never read or allocate past the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    std::uint8_t U8() {
        if (remaining() < 1) Truncated();
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    // The next byte, left to read.
    std::uint8_t Peek() const {
        if (remaining() < 1) Truncated();
        return static_cast<std::uint8_t>(bytes_[pos_]);
    }
    std::int32_t I32() {
        if (remaining() < 4) [[unlikely]]
            Truncated();
        std::uint32_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, bytes_.data() + pos_, 4);
        } else {
            for (int i = 0; i < 4; ++i)
                v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i]))
                     << (8 * i);
        }
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }
    std::uint64_t U64(int bytes);
    // A length-prefixed string; it must be valid UTF-8.
    std::string String() { return std::string(StringView()); }
    // The same, viewed where it lies in the buffer.
    std::string_view StringView();
    // The bare value of a primitive of that type. The kinds saves are made of are read
    // here, in line, so the value is built in place.
    Primitive Value(PrimitiveType type) {
        if (type == PrimitiveType::Int32) return Primitive(std::in_place_type<std::int32_t>, I32());
        if (type == PrimitiveType::Boolean) return Primitive(std::in_place_type<bool>, Boolean());
        return OtherValue(type);
    }
    // A boolean byte, which must be 0 or 1.
    bool Boolean();
    // Fails unless `count` items of at least `minBytes` each can still follow.
    void NeedItems(std::int64_t count, std::size_t minBytes) const;

private:
    void Need(std::size_t n) const;
    [[noreturn]] void Truncated() const;
    Primitive OtherValue(PrimitiveType type);
    Char ReadChar();

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace engine::nrbf
