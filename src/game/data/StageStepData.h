#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/ItemInfoSave.h"
#include "game/data/Step.h"

namespace game {

// One finished step of a level left unfinished: its position, its kind and its choices.
struct StageStepData {
    std::int32_t index = 0;
    Step step = Step::BOOK_COVER;  // 0, the value a new record has
    std::optional<std::vector<ItemInfoSave>> itemInfos = std::vector<ItemInfoSave>{};

    bool operator==(const StageStepData&) const = default;
};

}  // namespace game
