#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

// The pointing hand of a gesture step, shown after a delay over whatever should be grabbed.
// A new hint or Cancel drops the one still waiting, so no late hand appears after the
// step has moved on.
class HandHint {
public:
    // After `seconds`, while `owner` still wants it (`stillWanted`), puts the hand at the
    // world position of what `anchor` gives plus `offset` and shows it.
    void ShowAfter(engine::Component& owner, engine::Ref<engine::Transform> hand, float seconds,
                   std::function<engine::Transform*()> anchor, engine::Vec3 offset,
                   std::function<bool()> stillWanted);
    // Hides the hand and forgets a hint still waiting.
    void Cancel(engine::Component& owner, engine::Transform* hand);

private:
    engine::RoutineHandle pending_;
};

}  // namespace game
