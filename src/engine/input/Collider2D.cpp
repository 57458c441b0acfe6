/*
 * Gates point queries on the active state and supplies the inverse mapping; ToLocal leaves its
 * output untouched when it returns false.
 */
#include "engine/input/Collider2D.h"

#include <cmath>

namespace engine {

bool Collider2D::OverlapPoint(Vec2 world) const {
    return isActiveAndEnabled() && Contains(world, transform().WorldMatrix());
}

bool Collider2D::ToLocal(Vec2 world, const Affine2D& toWorld, Vec2& local) {
    if (std::abs(toWorld.Determinant()) < 1e-12f) return false;
    local = toWorld.Inverse().Apply(world);
    return true;
}

}  // namespace engine
