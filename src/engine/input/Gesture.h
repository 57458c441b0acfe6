#pragma once
#include <span>

#include "engine/core/Math.h"
#include "engine/input/Finger.h"

namespace engine {

// Two-and-more-finger measures of a set of fingers between last frame and this one.
struct Gesture {
    static Vec2 ScreenCenter(std::span<const Finger* const> fingers);
    static Vec2 LastScreenCenter(std::span<const Finger* const> fingers);
    // The mean movement of the fingers this frame.
    static Vec2 ScreenDelta(std::span<const Finger* const> fingers);
    // How much the fingers spread apart (>1) or closed (<1); 1 with fewer than two.
    static float PinchRatio(std::span<const Finger* const> fingers);
    // How far the fingers turned about their centre, anticlockwise as the player sees it;
    // 0 with fewer than two.
    static float TwistDegrees(std::span<const Finger* const> fingers);
};

}  // namespace engine
