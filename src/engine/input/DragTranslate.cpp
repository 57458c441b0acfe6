/*
 * Converts the fingers' present and previous centres to world space before subtracting, so the
 * object moves by their distance in the world; its z is kept.
 */
#include "engine/input/DragTranslate.h"

#include "engine/core/Transform.h"
#include "engine/input/Gesture.h"
#include "engine/input/InputSystem.h"

namespace engine {

void DragTranslate::Update() {
    auto fingers = UsedFingers();
    if (fingers.empty()) return;
    const InputHooks& hooks = InputSystem::Current().hooks;
    Vec2 delta = hooks.ScreenToWorld(Gesture::ScreenCenter(fingers)) -
                 hooks.ScreenToWorld(Gesture::LastScreenCenter(fingers));
    if (delta == Vec2{}) return;
    Vec3 p = transform().position();
    transform().position({p.x + delta.x, p.y + delta.y, p.z});
}

}  // namespace engine
