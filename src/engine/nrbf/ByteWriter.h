#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/nrbf/HugePages.h"
#include "engine/nrbf/Primitive.h"

namespace engine::nrbf {

// Appends the format's little-endian scalars and length-prefixed strings to a buffer.
// The buffer is kept larger than what is written, so a write is one check and a copy.
class ByteWriter {
public:
    void U8(std::uint8_t v) { *Room(1) = static_cast<char>(v); }
    void I32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(Room(4), &u, 4);
        else
            LittleEndian(u, 4);
    }
    void Raw(std::string_view bytes) {
        if (!bytes.empty()) std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    }
    // A string with its byte length in front, seven bits per byte.
    void String(std::string_view text) {
        auto n = static_cast<std::uint32_t>(text.size());
        char* at = Room(5 + text.size());
        std::size_t used = 0;
        while (n >= 0x80) {
            at[used++] = static_cast<char>(n | 0x80);
            n >>= 7;
        }
        at[used++] = static_cast<char>(n);
        if (!text.empty()) std::memcpy(at + used, text.data(), text.size());
        used_ -= 5 - used;
    }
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

    void Reserve(std::size_t bytes) {
        if (bytes <= out_.size()) return;
        out_.reserve(bytes);
        AdviseHugePages(out_.data(), out_.capacity());
        out_.resize(bytes);
    }
    std::string_view bytes() const { return std::string_view(out_).substr(0, used_); }
    std::string Take() {
        out_.resize(used_);
        used_ = 0;
        return std::move(out_);
    }

private:
    void OtherValue(const Primitive& value);
    char* Room(std::size_t n) {
        if (out_.size() - used_ < n) Grow(n);
        char* at = out_.data() + used_;
        used_ += n;
        return at;
    }
    [[gnu::noinline]] void Grow(std::size_t n) {
        out_.resize(std::max(out_.size() * 2, used_ + n + 64));
    }
    void LittleEndian(std::uint64_t v, int bytes) {
        char* at = Room(static_cast<std::size_t>(bytes));
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &v, static_cast<std::size_t>(bytes));
        } else {
            for (int i = 0; i < bytes; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    }

    std::string out_;
    std::size_t used_ = 0;
};

}  // namespace engine::nrbf
