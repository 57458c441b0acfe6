/*
 * Turns an alpha mask into a polygon in two stages. Trace finds a starting pixel and walks its
 * boundary corner by corner, recording a point at each turn; Simplify then thins that ring.
 * Simplify treats the ring as two open runs, and Keep subdivides each on an explicit stack,
 * marking survivors in a shared flag vector so the result keeps the input order.
 */
#include "engine/geometry/OutlineTracer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Vec2::Dot(ab, ab);
    // A zero-length segment takes t = 0, which gives the distance to a and avoids dividing by
    // zero.
    float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    Vec2 d = p - (a + ab * t);
    return std::sqrt(Vec2::Dot(d, d));
}

// Marks the points of the open run [first, last] to keep.
void Keep(const Polygon& p, std::size_t first, std::size_t last, float tolerance,
          std::vector<bool>& keep) {
    std::vector<std::pair<std::size_t, std::size_t>> stack{{first, last}};
    while (!stack.empty()) {
        auto [i, j] = stack.back();
        stack.pop_back();
        float worst = 0;
        std::size_t at = i;
        for (std::size_t k = i + 1; k < j; ++k)
            if (float d = DistanceToSegment(p[k], p[i], p[j % p.size()]); d > worst)
                worst = d, at = k;
        // With a tolerance of zero or more, passing this test means `at` lies strictly between i
        // and j, so both halves are shorter and the loop ends.
        if (worst <= tolerance) continue;
        keep[at] = true;
        stack.push_back({i, at});
        stack.push_back({at, j});
    }
}

}  // namespace

Polygon Simplify(const Polygon& closed, float tolerance) {
    const std::size_t n = closed.size();
    if (n <= 3) return closed;
    // Split the ring at its first point and the point farthest from it.
    std::size_t far = 0;
    // Starting below zero makes k = 1 win even if all points coincide, so far is never 0.
    float best = -1;
    for (std::size_t k = 1; k < n; ++k) {
        Vec2 d = closed[k] - closed[0];
        if (float d2 = Vec2::Dot(d, d); d2 > best) best = d2, far = k;
    }
    std::vector<bool> keep(n, false);
    keep[0] = keep[far] = true;
    Keep(closed, 0, far, tolerance, keep);
    // The end index n stands for point 0 again; Keep wraps it with the modulo.
    Keep(closed, far, n, tolerance, keep);
    Polygon out;
    for (std::size_t k = 0; k < n; ++k)
        if (keep[k]) out.push_back(closed[k]);
    return out;
}

Polygon OutlineTracer::Trace(const PixelBuffer& picture) const {
    const int w = picture.width, h = picture.height;
    if (picture.Empty() || picture.rgba.size() < std::size_t(w) * std::size_t(h) * 4) return {};
    const std::uint8_t* px = picture.rgba.data();
    // Pixels outside the picture count as clear, so the outline closes along the picture's border.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] >= threshold;
    };
    int sx = -1, sy = -1;
    for (int y = 0; y < h && sx < 0; ++y)
        for (int x = 0; x < w; ++x)
            if (solid(x, y)) {
                sx = x, sy = y;
                break;
            }
    if (sx < 0) return {};

    // Walk the pixel corners with the opaque side on the right (y down): east, south,
    // west, north. At each corner the two pixels ahead decide the turn.
    static constexpr int kDx[4] = {1, 0, -1, 0}, kDy[4] = {0, 1, 0, -1};
    auto aheadLeft = [&](int x, int y, int d) {
        switch (d) {
            case 0:
                return solid(x, y - 1);
            case 1:
                return solid(x, y);
            case 2:
                return solid(x - 1, y);
            default:
                return solid(x - 1, y - 1);
        }
    };
    auto aheadRight = [&](int x, int y, int d) {
        switch (d) {
            case 0:
                return solid(x, y);
            case 1:
                return solid(x - 1, y);
            case 2:
                return solid(x - 1, y - 1);
            default:
                return solid(x, y - 1);
        }
    };
    Polygon corners;
    int x = sx, y = sy, d = 0;
    // One step for each corner and heading, an upper bound on distinct walk states.
    const std::size_t limit = std::size_t(w + 1) * std::size_t(h + 1) * 4;
    for (std::size_t steps = 0; steps < limit; ++steps) {
        x += kDx[d], y += kDy[d];
        // Testing the left pixel first joins pixels that touch only at a corner. Heading east (0),
        // a left turn gives (0 + 3) % 4 = 3, north.
        int next = aheadLeft(x, y, d) ? (d + 3) % 4 : aheadRight(x, y, d) ? d : (d + 1) % 4;
        if (next != d) corners.push_back({float(x), float(y)});
        d = next;
        if (x == sx && y == sy && d == 0) break;
    }
    Polygon simple = Simplify(corners, tolerance);
    // One pixel gives four corners; the two off the diagonal lie 0.71 from it, so at tolerance 1.5
    // Simplify leaves two points.
    return simple.size() >= 3 ? simple : corners;  // a speck keeps its pixel corners
}

}  // namespace engine
