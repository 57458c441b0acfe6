#include "engine/input/FingerGesture.h"

#include "engine/input/InputSystem.h"

namespace engine {

std::vector<const Finger*> FingerGesture::UsedFingers() const {
    InputSystem& in = InputSystem::Current();
    if (!use.requireStartedOnObject) return in.fingers.Get(use);
    return in.fingers.Get(
        use, [&](const Finger& f) { return in.pointers.Owner(f.index) == &gameObject(); });
}

}  // namespace engine
