#include "engine/input/FingerGesture.h"

#include "engine/input/InputSystem.h"

namespace engine {

std::vector<const Finger*> FingerGesture::UsedFingers() const {
    InputSystem& in = InputSystem::Current();
    if (!use.requireStartedOnObject) return in.fingers.Get(use);
    return in.fingers.Get(use, [&](const Finger& f) {
        // The mirrored finger belongs wherever the mouse finger went down.
        std::int64_t bound = f.simulated ? Finger::kMouseFinger : f.index;
        return in.pointers.Owner(bound) == &gameObject();
    });
}

}  // namespace engine
