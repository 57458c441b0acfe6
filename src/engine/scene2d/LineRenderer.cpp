/*
 * Turns each segment of non-zero length into four vertices and two triangles of its own, with the
 * whole texture laid along it and no join to its neighbours.
 */
#include "engine/scene2d/LineRenderer.h"

#include <cmath>

namespace engine {

void LineRenderer::SetPositions(std::vector<Vec2> points) {
    positions = std::move(points);
    Rebuild();
}

void LineRenderer::Rebuild() {
    vertices.clear();
    uv.clear();
    colors.clear();
    indices.clear();
    // Written as i + 1 so that an empty list does not wrap size() - 1 around.
    for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
        const Vec2 a = positions[i], b = positions[i + 1], d = b - a;
        const float len = std::sqrt(Vec2::Dot(d, d));
        // Repeated points have no direction and would divide by zero below.
        if (len <= 0) continue;
        // The segment's normal at half the width: d = (3, 4) and width 2 give (-4, 3) * 0.2 =
        // (-0.8, 0.6), of length 1.
        const Vec2 side = Vec2{-d.y, d.x} * (width / 2 / len);
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a - side, b - side, b + side, a + side});
        uv.insert(uv.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace engine
