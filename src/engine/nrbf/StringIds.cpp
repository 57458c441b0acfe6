#include "engine/nrbf/StringIds.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace engine::nrbf {
namespace {

constexpr std::size_t kSmallest = 64;

std::size_t CapacityFor(std::size_t count) {
    // At most three quarters full: probe runs stay short and the table small.
    return std::bit_ceil(std::max(kSmallest, count * 4 / 3 + 1));
}

}  // namespace

StringIds::StringIds(std::size_t expected) : entries_(CapacityFor(expected)) {}

std::int32_t& StringIds::Slot(std::string_view text) {
    if ((used_ + 1) * 4 > entries_.size() * 3) Grow();
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text));
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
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
    const std::size_t mask = entries_.size() - 1;
    for (const Entry& e : old) {
        if (e.id == 0) continue;
        std::size_t i = e.hash & mask;
        while (entries_[i].id != 0) i = (i + 1) & mask;
        entries_[i] = e;
    }
}

}  // namespace engine::nrbf
