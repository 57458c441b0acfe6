#pragma once
#include "engine/core/Math.h"
#include "game/util/JumpData.h"
#include "game/util/JumpData3D.h"

namespace game {

// Where a throw has got to: the displacement from its start after `t` seconds.
struct JumpDataExtend {
    static float GetPositionAtTime(const JumpData& jump, float t) {
        return jump.initialVelocity * t + 0.5f * jump.gravity * t * t;
    }
    static engine::Vec3 GetPositionAtTime(const JumpData3D& jump, float t) {
        return jump.initialVelocity * t + jump.gravity * (0.5f * t * t);
    }
};

}  // namespace game
