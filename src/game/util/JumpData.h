#pragma once

namespace game {

// A vertical throw: constant acceleration and start speed.
struct JumpData {
    float gravity = 0;
    float initialVelocity = 0;
};

}  // namespace game
