#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/nrbf/HugePages.h"
#include "engine/nrbf/Primitive.h"

namespace engine::nrbf {

// Appends the format's little-endian scalars and length-prefixed strings to a buffer.
// The buffer is kept larger than what is written, so a write is one check and a copy;
// the write position is kept as a pointer, and Put writes several scalars under one check.
class ByteWriter {
public:
    ByteWriter() = default;
    // The write position points into the buffer, so a copy sets its own.
    ByteWriter(const ByteWriter& other) : out_(other.out_) { Place(other.Used()); }
    ByteWriter& operator=(const ByteWriter& other) {
        std::size_t used = other.Used();
        out_ = other.out_;
        Place(used);
        return *this;
    }

    void U8(std::uint8_t v) { Put(v); }
    void I32(std::int32_t v) { Put(v); }
    // Fixed-size scalars one after the other, each little-endian.
    template <class... V>
    void Put(V... values) {
        Store(Room((sizeof(V) + ...)), values...);
    }
    void Raw(std::string_view bytes) {
        if (!bytes.empty()) std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    }
    // A string with its byte length in front, seven bits per byte.
    void String(std::string_view text) {
        char* at = Room(5 + text.size());
        at_ -= 5 + text.size() - StoreString(at, text);
    }
    // The bytes String writes for a text of `size` bytes.
    static constexpr std::size_t StringBytes(std::size_t size) {
        std::size_t length = 1;
        for (std::size_t n = size; n >= 0x80; n >>= 7) ++length;
        return length + size;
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

    // The next `n` bytes, for the caller to fill (with Store and StoreString, from any
    // thread) before anything more is written, as a write may move the buffer.
    char* Skip(std::size_t n) { return Room(n); }

    // Scalars at `at`, each little-endian; gives the place after them.
    template <class... V>
    static char* Store(char* at, V... values) {
        static_assert((std::is_integral_v<V> && ...));
        ((StoreOne(at, values), at += sizeof(V)), ...);
        return at;
    }
    // A string as String writes it, at `at`; gives the bytes it took (StringBytes).
    static std::size_t StoreString(char* at, std::string_view text) {
        auto n = static_cast<std::uint32_t>(text.size());
        std::size_t used = 0;
        while (n >= 0x80) {
            at[used++] = static_cast<char>(n | 0x80);
            n >>= 7;
        }
        at[used++] = static_cast<char>(n);
        if (!text.empty()) std::memcpy(at + used, text.data(), text.size());
        return used + text.size();
    }

    void Reserve(std::size_t bytes) {
        if (bytes <= out_.size()) return;
        std::size_t used = Used();
        out_.reserve(bytes);
        AdviseHugePages(out_.data(), out_.capacity());
        out_.resize(bytes);
        Place(used);
    }
    std::string_view bytes() const { return std::string_view(out_.data(), Used()); }
    std::string Take() {
        out_.resize(Used());
        std::string taken = std::move(out_);
        out_.clear();
        Place(0);
        return taken;
    }

private:
    void OtherValue(const Primitive& value);
    std::size_t Used() const { return static_cast<std::size_t>(at_ - out_.data()); }
    void Place(std::size_t used) {
        at_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) Grow(n);
        char* at = at_;
        at_ += n;
        return at;
    }
    [[gnu::noinline]] void Grow(std::size_t n) {
        std::size_t used = Used();
        out_.resize(std::max(out_.size() * 2, used + n + 64));
        Place(used);
    }
    template <class V>
    static void StoreOne(char* at, V v) {
        using U = std::make_unsigned_t<V>;
        auto u = static_cast<U>(v);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &u, sizeof(U));
        } else {
            for (std::size_t i = 0; i < sizeof(U); ++i)
                at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
        }
    }

    std::string out_;
    char* at_ = out_.data();
    char* end_ = out_.data();
};

}  // namespace engine::nrbf
