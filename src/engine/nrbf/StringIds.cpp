#include "engine/nrbf/StringIds.h"

#include <algorithm>
#include <cstring>

namespace engine::nrbf {
namespace {

constexpr std::size_t kSmallest = 64;
constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;

// Texts up to this long are kept whole in their key.
constexpr std::size_t kShort = 16;

std::size_t CapacityFor(std::size_t count) {
    // At most half full: probe runs stay within a cache line or two, and an entry is only
    // eight bytes.
    return std::max(kSmallest, count * 2 + 1);
}

std::uint64_t Load8(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
std::uint64_t Load4(const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

std::uint64_t Step(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * kMul;
    return h ^ (h >> 29);
}
std::uint64_t Finish(std::uint64_t h) {
    h ^= h >> 32;
    return h * kMul;
}
std::uint64_t ShortHash(std::size_t size, std::uint64_t head, std::uint64_t tail) {
    return Finish(Step(Step(size * kMul, head), tail));
}

}  // namespace

// Loads of a fixed size, which compile to single moves, overlapping rather than going
// byte by byte.
StringIds::Key StringIds::KeyOf(std::string_view text) {
    const std::size_t n = text.size();
    const char* p = text.data();
    Key key;
    if (n > kShort) {
        // Eight bytes at a time, mixed by multiplication.
        std::uint64_t h = n * kMul;
        for (std::size_t i = 0; i + 8 < n; i += 8) h = Step(h, Load8(p + i));
        key.hash = Finish(Step(h, Load8(p + n - 8)));
        return key;
    }
    // Every byte of a short text is in its two words, so texts of one length are equal
    // exactly when their words are.
    if (n >= 8) {
        key.head = Load8(p);
        key.tail = Load8(p + n - 8);
    } else if (n >= 4) {
        key.head = Load4(p) | Load4(p + n - 4) << 32;
    } else if (n > 0) {
        auto byte = [&](std::size_t i) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i]));
        };
        key.head = byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
    }
    key.hash = ShortHash(n, key.head, key.tail);
    return key;
}

StringIds::StringIds(std::size_t expected) : entries_(CapacityFor(expected)) {
    texts_.reserve(expected);
}

bool StringIds::Same(const Text& t, std::string_view text, const Key& key) {
    if (t.size != text.size()) return false;
    if (text.size() <= kShort) return t.head == key.head && t.tail == key.tail;
    return std::memcmp(reinterpret_cast<const char*>(t.head), text.data(), text.size()) == 0;
}

std::int32_t& StringIds::Slot(std::string_view text, const Key& key) {
    if ((texts_.size() + 1) * 2 > entries_.size()) Grow();
    const std::uint32_t high = High(key.hash);
    for (std::size_t i = Home(high);; i = i + 1 == entries_.size() ? 0 : i + 1) {
        Entry& e = entries_[i];
        if (e.text == 0) {
            // A new text: the caller gives it its id at once.
            auto size = static_cast<std::uint32_t>(text.size());
            if (text.size() <= kShort)
                texts_.push_back({key.head, key.tail, size, 0});
            else
                texts_.push_back({reinterpret_cast<std::uintptr_t>(text.data()), 0, size, 0});
            e = {high, static_cast<std::uint32_t>(texts_.size())};
            return texts_.back().id;
        }
        if (e.hash == high && Same(texts_[e.text - 1], text, key)) return texts_[e.text - 1].id;
    }
}

void StringIds::Grow() {
    std::vector<Entry> old(entries_.size() * 2);
    old.swap(entries_);
    for (const Entry& e : old) {
        if (e.text == 0) continue;
        std::size_t i = Home(e.hash);
        while (entries_[i].text != 0) i = i + 1 == entries_.size() ? 0 : i + 1;
        entries_[i] = e;
    }
}

}  // namespace engine::nrbf
