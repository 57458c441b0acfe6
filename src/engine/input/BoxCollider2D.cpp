/*
 * Tests in local space, where the box is axis-aligned; edges count as inside and negative sizes
 * work like positive ones.
 */
#include "engine/input/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::Contains(Vec2 world, const Affine2D& toWorld) const {
    Vec2 p;
    if (!ToLocal(world, toWorld, p)) return false;
    p -= offset;
    return std::abs(p.x) <= std::abs(size.x) / 2 && std::abs(p.y) <= std::abs(size.y) / 2;
}

}  // namespace engine
