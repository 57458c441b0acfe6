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

// Up to eight bytes of `text` from `at` as one number, in loads of a fixed size; every
// byte counts, so texts of one length are equal exactly when their words are.
std::uint64_t Word(std::string_view text, std::size_t at) {
    std::size_t left = text.size() - at;
    const char* p = text.data() + at;
    if (left >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    }
    if (left >= 4) {
        std::uint32_t head, tail;  // overlapping when fewer than eight
        std::memcpy(&head, p, 4);
        std::memcpy(&tail, p + left - 4, 4);
        return head | static_cast<std::uint64_t>(tail) << 32;
    }
    if (left == 0) return 0;
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i]));
    };
    return byte(0) | byte(left / 2) << 8 | byte(left - 1) << 16;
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

StringIds::Key StringIds::KeyOf(std::string_view text) {
    if (text.size() <= kShort) {
        Key key;
        key.head = Word(text, 0);
        key.tail = text.size() > 8 ? Word(text, 8) : 0;
        key.hash = ShortHash(text.size(), key.head, key.tail);
        return key;
    }
    // Eight bytes at a time, mixed by multiplication.
    std::uint64_t h = text.size() * kMul;
    for (std::size_t i = 0; i < text.size(); i += 8) h = Step(h, Word(text, i));
    return {.hash = Finish(h)};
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
