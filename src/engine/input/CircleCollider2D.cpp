/*
 * Compares distances in world space, so no inverse is needed; radius 0.5 under scales 2 and 3
 * reaches 1.5.
 */
#include "engine/input/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool CircleCollider2D::Contains(Vec2 world, const Affine2D& m) const {
    float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    float r = std::abs(radius) * scale;
    return (world - m.Apply(offset)).Length() <= r;
}

}  // namespace engine
