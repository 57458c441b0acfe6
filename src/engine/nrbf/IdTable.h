#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

// Maps wire object ids to document positions. Writers number objects 1, 2, 3 ... and
// .NET numbers the value types it writes in place -1, -2, -3 ..., so ids of either sign
// whose size stays below a bound (the message size: no honest message has more objects
// than bytes) live in flat tables; any other id goes to a hash map.
class IdTable {
public:
    explicit IdTable(std::size_t denseLimit) : limit_(denseLimit) {}

    // False when the id is already taken.
    bool Insert(std::int32_t id, std::uint32_t index) {
        std::vector<std::uint32_t>* dense = DenseFor(id);
        if (!dense) return sparse_.emplace(id, index).second;
        std::size_t slot = Slot(id);
        if (slot >= dense->size())
            dense->resize(std::min(limit_, std::max(slot + 1, dense->size() * 2)), kEmpty);
        if ((*dense)[slot] != kEmpty) return false;
        (*dense)[slot] = index;
        return true;
    }

    std::optional<std::uint32_t> Find(std::int32_t id) const {
        if (const std::vector<std::uint32_t>* dense = DenseFor(id)) {
            std::size_t slot = Slot(id);
            std::uint32_t index = slot < dense->size() ? (*dense)[slot] : kEmpty;
            return index == kEmpty ? std::nullopt : std::optional(index);
        }
        auto it = sparse_.find(id);
        return it == sparse_.end() ? std::nullopt : std::optional(it->second);
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

    // -1 takes slot 0 of the negative table, so every id has exactly one home.
    static std::size_t Slot(std::int32_t id) {
        return id >= 0 ? static_cast<std::size_t>(id)
                       : static_cast<std::size_t>(-(static_cast<std::int64_t>(id) + 1));
    }
    std::vector<std::uint32_t>* DenseFor(std::int32_t id) {
        return Slot(id) < limit_ ? (id >= 0 ? &positive_ : &negative_) : nullptr;
    }
    const std::vector<std::uint32_t>* DenseFor(std::int32_t id) const {
        return Slot(id) < limit_ ? (id >= 0 ? &positive_ : &negative_) : nullptr;
    }

    std::size_t limit_;
    std::vector<std::uint32_t> positive_, negative_;
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

}  // namespace engine::nrbf
