#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The saved part of one choice of a step: whether the player has unlocked it.
struct ItemInfoSave {
    std::optional<std::string> name;
    bool isFree = true;
    std::int32_t index = 0;

    // The saved members in the file's order (see SaveData::Members).
    template <class Self, class Visit>
    static void Members(Self& s, Visit&& visit) {
        visit("name", s.name);
        visit("isFree", s.isFree);
        visit("index", s.index);
    }

    bool operator==(const ItemInfoSave&) const = default;
};

}  // namespace game
