#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

// A drag the hand shows, in world space: where the finger goes down and where it goes.
struct HintPath {
    engine::Vec3 from, to;
};

// The pointing hand of a gesture step, shown after a delay where the finger must go down
// and then gliding along a drag that works, over and over. A new hint or Cancel drops the
// one still waiting, so no late hand appears after the step has moved on.
class HandHint {
public:
    // After `seconds`, while `owner` still wants it (`stillWanted`), shows the hand at the
    // start of the drag `path` gives (plus `offset`, where the fingertip sits) and moves it
    // along. No path, no hand.
    void ShowAfter(engine::Component& owner, engine::Ref<engine::Transform> hand, float seconds,
                   std::function<std::optional<HintPath>()> path, engine::Vec3 offset,
                   std::function<bool()> stillWanted);
    // Hides the hand and forgets a hint still waiting or playing.
    void Cancel(engine::Component& owner, engine::Transform* hand);

private:
    engine::RoutineHandle pending_;
};

// Places `t` and every interface object above it from its anchors, top down: objects that
// were hidden were never laid out, so their places would be stale.
void LayOutChain(engine::Transform& t);

}  // namespace game
