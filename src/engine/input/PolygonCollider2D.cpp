#include "engine/input/PolygonCollider2D.h"

namespace engine {

bool PolygonCollider2D::Contains(Vec2 world, const Affine2D& toWorld) const {
    Vec2 p;
    if (points.size() < 3 || !ToLocal(world, toWorld, p)) return false;
    p -= offset;
    // Even-odd rule: count the edges a ray towards +x crosses.
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace engine
