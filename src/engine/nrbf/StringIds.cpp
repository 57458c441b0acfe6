#include "engine/nrbf/StringIds.h"

#include <algorithm>
#include <cstring>

namespace engine::nrbf {
namespace {

constexpr std::size_t kSmallest = 64;

std::size_t CapacityFor(std::size_t count) {
    // At most three quarters full: probe runs stay short and the table small.
    return std::max(kSmallest, count * 4 / 3 + 1);
}

// Eight bytes at a time, mixed by multiplication; the texts of a save are short.
std::uint32_t Hash(std::string_view text) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = text.size() * kMul;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        h = (h ^ word) * kMul;
        h ^= h >> 29;
    }
    if (i < text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, text.size() - i);
        h = (h ^ word) * kMul;
    }
    h ^= h >> 32;
    h *= kMul;
    return static_cast<std::uint32_t>(h >> 32);
}

}  // namespace

StringIds::StringIds(std::size_t expected) : entries_(CapacityFor(expected)) {}

std::int32_t& StringIds::Slot(std::string_view text) {
    if ((used_ + 1) * 4 > entries_.size() * 3) Grow();
    const std::uint32_t hash = Hash(text);
    for (std::size_t i = Home(hash);; i = i + 1 == entries_.size() ? 0 : i + 1) {
        Entry& e = entries_[i];
        if (e.id == 0) {
            // A new text: the caller gives it its id at once.
            e.size = static_cast<std::uint32_t>(text.size());
            if (text.size() <= kInline)
                std::copy(text.begin(), text.end(), e.inlined);
            else
                e.outside = text.data();
            e.hash = hash;
            ++used_;
            return e.id;
        }
        if (e.hash == hash && e.Text() == text) return e.id;
    }
}

void StringIds::Grow() {
    std::vector<Entry> old(entries_.size() * 2);
    old.swap(entries_);
    for (const Entry& e : old) {
        if (e.id == 0) continue;
        std::size_t i = Home(e.hash);
        while (entries_[i].id != 0) i = i + 1 == entries_.size() ? 0 : i + 1;
        entries_[i] = e;
    }
}

}  // namespace engine::nrbf
