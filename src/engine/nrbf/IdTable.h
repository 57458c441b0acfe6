#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

// Maps wire object ids to document positions. Writers number objects 1, 2, 3 ..., so ids
// below a bound (the message size: no honest message has more objects than bytes) live
// in a flat table; any other id goes to a hash map.
class IdTable {
public:
    explicit IdTable(std::size_t denseLimit) : limit_(denseLimit) {}

    // False when the id is already taken.
    bool Insert(std::int32_t id, std::uint32_t index) {
        if (id < 0 || static_cast<std::size_t>(id) >= limit_)
            return sparse_.emplace(id, index).second;
        auto slot = static_cast<std::size_t>(id);
        if (slot >= dense_.size())
            dense_.resize(std::min(limit_, std::max(slot + 1, dense_.size() * 2)), kEmpty);
        if (dense_[slot] != kEmpty) return false;
        dense_[slot] = index;
        return true;
    }

    std::optional<std::uint32_t> Find(std::int32_t id) const {
        if (id >= 0 && static_cast<std::size_t>(id) < dense_.size()) {
            std::uint32_t index = dense_[static_cast<std::size_t>(id)];
            return index == kEmpty ? std::nullopt : std::optional(index);
        }
        auto it = sparse_.find(id);
        return it == sparse_.end() ? std::nullopt : std::optional(it->second);
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    std::size_t limit_;
    std::vector<std::uint32_t> dense_;
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

}  // namespace engine::nrbf
