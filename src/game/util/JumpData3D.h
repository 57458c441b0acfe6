#pragma once
#include "engine/core/Math.h"

namespace game {

// A throw per axis: constant acceleration and start speed.
struct JumpData3D {
    engine::Vec3 gravity;
    engine::Vec3 initialVelocity;
};

}  // namespace game
