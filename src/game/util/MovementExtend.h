#pragma once
#include "engine/core/Math.h"
#include "game/util/JumpData.h"
#include "game/util/JumpData3D.h"

namespace game {

// Jump and curve arithmetic.
struct MovementExtend {
    // The throw that rises `h` above its start and lands at `p` (relative to the start)
    // after `t` seconds in all. A throw that cannot exist (no rise, no time, or landing
    // above the top) gives a still one and a warning.
    static JumpData CalculateJumpData(float h, float p, float t);
    // Per axis, a throw from `start` to `end` in `t` seconds bent by `offset`.
    static JumpData3D CalculateJumpData(engine::Vec3 start, engine::Vec3 end, engine::Vec3 offset,
                                        float t);
    // The velocity of the quadratic curve p0-p1-p2 at `t`, limited to 0..1.
    static engine::Vec3 CalculateQuadraticVelocity(float t, engine::Vec3 p0, engine::Vec3 p1,
                                                   engine::Vec3 p2);
};

}  // namespace game
