/*
 * Multiplies the current scale by each frame's pinch factor, so successive factors build on each
 * other.
 */
#include "engine/input/PinchScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"

namespace engine {

void PinchScale::Update() {
    auto fingers = UsedFingers();
    float factor = InputSystem::Current().fingers.PinchScale(fingers, use);
    if (factor == 1) return;
    // A 2D object: depth keeps its scale.
    Vec3 s = transform().localScale();
    transform().localScale({Limit(s.x * factor), Limit(s.y * factor), s.z});
}

float PinchScale::Limit(float axis) const {
    if (!clamp) return axis;
    // With limits 0.1 and 10, an axis of -12 gives size 10 and returns -10. A maxScale below
    // minScale counts as minScale.
    float size = std::clamp(std::abs(axis), minScale, std::max(minScale, maxScale));
    return std::copysign(size, axis);
}

}  // namespace engine
