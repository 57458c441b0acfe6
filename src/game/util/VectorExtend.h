/*
 * Multiplies matching components: {1, 2, 3} and {4, 5, 6} give {4, 10, 18}. The overload with
 * three floats packs them into a Vec3 first.
 */
#pragma once
#include "engine/core/Math.h"

namespace game {

// Component-wise products.
struct VectorExtend {
    static engine::Vec3 Multi(engine::Vec3 a, engine::Vec3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static engine::Vec2 Multi(engine::Vec2 a, engine::Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static engine::Vec3 Multi(engine::Vec3 a, float x, float y, float z) {
        return Multi(a, engine::Vec3{x, y, z});
    }
};

}  // namespace game
