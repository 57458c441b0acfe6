/*
 * Works out throws from where they must be after a given time, and the velocity along a quadratic
 * curve. Gravity is signed to fit JumpDataExtend's formula, so a downward pull is negative.
 */
#include "game/util/MovementExtend.h"

#include <cmath>

#include "engine/core/Log.h"

namespace game {

using engine::Vec3;

JumpData MovementExtend::CalculateJumpData(float h, float p, float t) {
    if (h == 0 || t <= 0 || (h - p) / h < 0) {
        engine::Log::WarningF(
            "[MovementExtend] CalculateJumpData: no jump rises {} and lands at {} in {} s", h, p,
            t);
        return {};
    }
    // Fall time is to rise time as sqrt((h - p) / h) is to 1. For h = 2, p = -6, t = 3 the root is
    // 2, so the rise takes 1 s, gravity is -4 and the start speed 4.
    float rise = t / (std::sqrt((h - p) / h) + 1);
    float gravity = -2 * h / (rise * rise);
    return {gravity, std::sqrt(-2 * h * gravity)};
}

JumpData3D MovementExtend::CalculateJumpData(Vec3 start, Vec3 end, Vec3 offset, float t) {
    if (t <= 0) {
        engine::Log::WarningF("[MovementExtend] CalculateJumpData: no jump takes {} s", t);
        return {};
    }
    // Across: a straight run when there is no bend, otherwise a throw towards the bend.
    auto across = [t](float d, float o, float& gravity, float& velocity) {
        if (o == 0) {
            gravity = 0;
            velocity = d / t;
            return;
        }
        float s = o >= 0 ? 1.f : -1.f;
        float rise = t / (std::sqrt(std::abs((d - o) / o)) + 1);
        gravity = -2 * s * std::abs(o) / (rise * rise);
        velocity = s * std::sqrt(std::abs(-2 * o * gravity));
    };
    JumpData3D jump;
    Vec3 d = end - start;
    across(d.x, offset.x, jump.gravity.x, jump.initialVelocity.x);
    across(d.z, offset.z, jump.gravity.z, jump.initialVelocity.z);
    jump.gravity.y = -2 * (start.y + offset.y) / (t * t);
    // Solved from the displacement formula, so y ends at d.y whatever gravity.y is: d.y = 0,
    // gravity.y = -2 and t = 2 give 2.
    jump.initialVelocity.y = (d.y - 0.5f * jump.gravity.y * t * t) / t;
    return jump;
}

// The curve's derivative: 2(p1 - p0) at 0, 2(p2 - p1) at 1.
Vec3 MovementExtend::CalculateQuadraticVelocity(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    float c = engine::Clamp01(t);
    return (p1 - p0) * (2 * (1 - c)) + (p2 - p1) * (2 * c);
}

}  // namespace game
