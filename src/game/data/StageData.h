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

    bool operator==(const StageData&) const = default;
};

}  // namespace game
