#include "engine/nrbf/StringIds.h"

#include <algorithm>
#include <cstring>

namespace engine::nrbf {
namespace {

constexpr std::size_t kSmallest = 64;

std::size_t CapacityFor(std::size_t count) {
    // At most half full: probe runs stay within a cache line or two, and an entry is only
    // eight bytes.
    return std::max(kSmallest, count * 2 + 1);
}

// Up to eight bytes of `text` from `at` as one little number; loads of a fixed size,
// which compile to single moves.
std::uint64_t Word(std::string_view text, std::size_t at) {
    std::size_t left = text.size() - at;
    const char* p = text.data() + at;
    std::uint64_t w = 0;
    if (left >= 8) {
        std::memcpy(&w, p, 8);
    } else if (left >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, p, 4);
        std::memcpy(&tail, p + left - 4, 4);
        w = head | static_cast<std::uint64_t>(tail) << 32;
    } else {
        for (std::size_t i = 0; i < left; ++i)
            w |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    }
    return w;
}

}  // namespace

// Eight bytes at a time, mixed by multiplication; the texts of a save are short.
std::uint32_t StringIds::Hash(std::string_view text) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = text.size() * kMul;
    for (std::size_t i = 0; i < text.size(); i += 8) {
        h = (h ^ Word(text, i)) * kMul;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= kMul;
    return static_cast<std::uint32_t>(h >> 32);
}

StringIds::StringIds(std::size_t expected) : entries_(CapacityFor(expected)) {
    texts_.reserve(expected);
}

std::int32_t& StringIds::Slot(std::string_view text) {
    if ((texts_.size() + 1) * 2 > entries_.size()) Grow();
    const std::uint32_t hash = Hash(text);
    for (std::size_t i = Home(hash);; i = i + 1 == entries_.size() ? 0 : i + 1) {
        Entry& e = entries_[i];
        if (e.text == 0) {
            // A new text: the caller gives it its id at once.
            texts_.push_back({text, 0});
            e = {hash, static_cast<std::uint32_t>(texts_.size())};
            return texts_.back().id;
        }
        if (e.hash == hash && texts_[e.text - 1].view == text) return texts_[e.text - 1].id;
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
