#pragma once
#include <cstdint>
#include <string>

#include "engine/data/Fields.h"
#include "engine/scene2d/Sprite.h"
#include "game/data/Step.h"
#include "game/gameplay/steps/StepNames.h"
#include "game/gameplay/steps/StepType.h"

namespace game {

// One choice of a step's tray. The HUD finds the chosen button by `name`; `spr` is what
// the page shows once chosen. Lists of these travel on the bus by reference.
struct ItemInfo {
    std::string name;
    engine::Sprite thumbnail;
    engine::Sprite spr;
    bool isFree = true;  // false: unlocked by a rewarded video
    StepType stepType = StepType::SELECT;
    Step step = Step::BOOK_COVER;
    std::int32_t index = 0;
    bool isSelected = false;

    static void Describe(engine::Fields<ItemInfo>& f) {
        f("name", &ItemInfo::name)("thumbnail", &ItemInfo::thumbnail)("spr", &ItemInfo::spr)(
            "isFree", &ItemInfo::isFree)("stepType", &ItemInfo::stepType)("step", &ItemInfo::step)(
            "index", &ItemInfo::index)("isSelected", &ItemInfo::isSelected);
    }
};

}  // namespace game
