#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/data/Step.h"

namespace game {

// One item placed into the book: what undo walks back, newest last.
struct ItemBookTransform {
    engine::Ref<engine::Transform> bookTransform;
    Step step = Step::BOOK_COVER;
    std::int32_t stepIndex = 0;  // the level's currentStepIndex when it was placed
};

}  // namespace game
