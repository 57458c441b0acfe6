/*
 * Measures and queries closed outlines, with each loop joining the last point back to the first.
 */
#include "engine/geometry/Polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SignedArea(const Polygon& p) {
    // Shoelace sum in double to limit rounding; a counter-clockwise unit square sums to 2, giving
    // area 1.
    double sum = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return static_cast<float>(sum / 2);
}

float Area(const Polygon& p) {
    return std::fabs(SignedArea(p));
}

bool Contains(const Polygon& p, Vec2 q) {
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1, n = p.size(); i < n; j = i++) {
        const Vec2 a = p[i], b = p[j];
        // Comparing with > on both ends counts a shared vertex once and skips level edges, so the
        // division never sees zero.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Rect Bounds(const Polygon& p) {
    if (p.empty()) return {};
    float x0 = p[0].x, y0 = p[0].y, x1 = x0, y1 = y0;
    for (Vec2 v : p) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
