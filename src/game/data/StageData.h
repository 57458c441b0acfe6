#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/SaveData.h"
#include "game/data/StageStepData.h"

namespace game {

// One level of the catalogue and the player's progress on it.
struct StageData : SaveData {
    std::int32_t level = 0;
    std::int32_t successCount = 0;
    std::optional<std::string> background;
    // The steps done so far in a level not yet won; absent until the first is stored.
    std::optional<std::vector<StageStepData>> saveStep;

    // The saved members in the file's order (see SaveData::Members); the base's follow.
    template <class Self, class Visit>
    static void Members(Self& s, Visit&& visit) {
        visit("level", s.level);
        visit("successCount", s.successCount);
        visit("background", s.background);
        visit("saveStep", s.saveStep);
        SaveData::Members(s, visit);
    }

    bool operator==(const StageData&) const = default;
};

}  // namespace game
