/*
 * Clips ears off a shrinking ring of point indices. Triangulate fills ring_ in counter-clockwise
 * order, then visits corners in turn, removing a corner when it is flat, when IsEar accepts it, or
 * when a full round has found none. IsEar reads the same ring_, so points already removed no
 * longer block an ear. A square 0, 1, 2, 3 gives (3, 0, 1) and then (1, 2, 3).
 */
#include "engine/geometry/Triangulator.h"

namespace engine {
namespace {

// Needs a, b, c counter-clockwise; points on the border count as inside.
bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

bool Triangulator::IsEar(const Polygon& p, int prev, int cur, int next) const {
    const Vec2 a = p[static_cast<std::size_t>(prev)], b = p[static_cast<std::size_t>(cur)],
               c = p[static_cast<std::size_t>(next)];
    if (Cross(a, b, c) <= 0) return false;
    for (int k : ring_) {
        if (k == prev || k == cur || k == next) continue;
        const Vec2 q = p[static_cast<std::size_t>(k)];
        // A repeated point at one of the ear's corners would count as inside and block it.
        if (q == a || q == b || q == c) continue;
        if (InTriangle(a, b, c, q)) return false;
    }
    return true;
}

void Triangulator::Triangulate(const Polygon& p, std::vector<int>& out, int base) {
    const int n = static_cast<int>(p.size());
    if (n < 3) return;
    ring_.resize(static_cast<std::size_t>(n));
    const bool ccw = SignedArea(p) >= 0;
    for (int i = 0; i < n; ++i) ring_[static_cast<std::size_t>(i)] = ccw ? i : n - 1 - i;
    std::size_t cur = 0;
    int misses = 0;
    while (ring_.size() > 3) {
        const std::size_t m = ring_.size();
        const int a = ring_[(cur + m - 1) % m], b = ring_[cur % m], c = ring_[(cur + 1) % m];
        const float turn = Cross(p[static_cast<std::size_t>(a)], p[static_cast<std::size_t>(b)],
                                 p[static_cast<std::size_t>(c)]);
        if (turn == 0) {
            // A straight or doubled point adds no area: drop it.
            ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(cur % m));
            misses = 0;
        } else if (IsEar(p, a, b, c) || misses >= static_cast<int>(m)) {
            // With no ear left (a self-crossing outline), take the corner anyway.
            if (turn > 0) out.insert(out.end(), {a + base, b + base, c + base});
            ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(cur % m));
            misses = 0;
        } else {
            cur = (cur + 1) % m;
            // Counts corners refused in a row; any removal resets it, so the ring must eventually
            // shrink.
            ++misses;
            continue;
        }
        // After an erase, cur already names the following corner unless the last one was removed.
        if (cur >= ring_.size()) cur = 0;
    }
    if (ring_.size() == 3 &&
        Cross(p[static_cast<std::size_t>(ring_[0])], p[static_cast<std::size_t>(ring_[1])],
              p[static_cast<std::size_t>(ring_[2])]) > 0)
        out.insert(out.end(), {ring_[0] + base, ring_[1] + base, ring_[2] + base});
}

}  // namespace engine
