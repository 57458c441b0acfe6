#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

// One reason a page cannot be played to its end: where (the object path and field) and
// what is wrong.
struct LevelFault {
    std::string field;
    std::string problem;

    std::string Describe() const { return field + ": " + problem; }
};

// The rules every page keeps so that a player can finish it: a `Level` at the root with
// its book, overlays and win anchors; every step present, of a known kind, with 2 to 4
// choices of which at most one is locked, and a per-choice list for every choice. The
// level loader refuses a page that breaks one, and the level checker reports them all.
std::vector<LevelFault> FindLevelFaults(const engine::GameObject& page);

// The fewest and most choices a tray of a step offers.
inline constexpr std::size_t kMinChoices = 2;
inline constexpr std::size_t kMaxChoices = 4;

}  // namespace game
