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

    // The saved members in the file's order (see SaveData::Members).
    template <class Self, class Visit>
    static void Members(Self& s, Visit&& visit) {
        visit("index", s.index);
        visit("step", s.step);
        visit("itemInfos", s.itemInfos);
    }

    bool operator==(const StageStepData&) const = default;
};

}  // namespace game
