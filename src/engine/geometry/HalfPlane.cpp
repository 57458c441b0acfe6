/*
 * Mirrors points across a line and cuts polygons along it, using the sign and ratio of Side.
 */
#include "engine/geometry/HalfPlane.h"

namespace engine {

Vec2 HalfPlane::Reflect(Vec2 p) const {
    float nn = Vec2::Dot(normal, normal);
    // A zero normal defines no line, and dividing by it would fail.
    if (nn <= 0) return p;
    return p - normal * (2 * Side(p) / nn);
}

void ClipToHalfPlane(const Polygon& p, const HalfPlane& plane, Polygon& out) {
    // `out` must not be `p` itself, which this would empty.
    out.clear();
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        const float sa = plane.Side(a), sb = plane.Side(b);
        if (sa <= 0) out.push_back(a);
        // With sa = -1 and sb = 3 the crossing lies a quarter of the way from a to b. Strict signs
        // keep a vertex on the line from being added twice.
        if ((sa < 0 && sb > 0) || (sa > 0 && sb < 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
    }
}

}  // namespace engine
