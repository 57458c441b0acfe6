/*
 * Cuts triangles that are too big for the software filler into pieces that fit. A first pass only
 * looks for one triangle over the limit, so a mesh without any costs one scan and nothing is
 * changed. Otherwise a second pass rebuilds the index list, sending each usable triangle through a
 * stack that halves it until its pieces fit. New midpoints go on the end of the vertex array, so
 * the old indices stay good while it grows.
 */
#include "platform/sdl/TriangleSplit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// Doubled area times texture side, at most: half of what overflows.
constexpr double kMostWeight = double(1 << 28);
// A triangle that needs more halves than this is far off any screen and is left out.
constexpr double kMostHalves = double(1 << 16);

double DoubledArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const double cross =
        (double(b.position.x) - a.position.x) * (double(c.position.y) - a.position.y) -
        (double(c.position.x) - a.position.x) * (double(b.position.y) - a.position.y);
    return std::abs(cross);
}

double LengthSquared(const SDL_Vertex& a, const SDL_Vertex& b) {
    const double dx = double(b.position.x) - a.position.x, dy = double(b.position.y) - a.position.y;
    return dx * dx + dy * dy;
}

// Rounds a half up: 10 and 13 give 12, while two equal values stay as they are, so opaque stays
// 255.
Uint8 Middle(Uint8 a, Uint8 b) {
    return static_cast<Uint8>((int(a) + int(b) + 1) / 2);
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {Middle(a.color.r, b.color.r), Middle(a.color.g, b.color.g),
             Middle(a.color.b, b.color.b), Middle(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

}  // namespace

bool SplitForSoftwareFill(std::vector<SDL_Vertex>& vertices, std::span<const int> indices,
                          int textureSide, std::vector<int>& out) {
    const double side = std::max(textureSide, 1);
    const auto valid = [&](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < vertices.size();
    };
    // A right triangle of 1000 by 1000 pixels with a 2048 texture weighs 2,048,000,000. The limit
    // is 268,435,456, so three rounds of halving leave eight pieces of 256,000,000.
    const auto weight = [&](int a, int b, int c) {
        return DoubledArea(vertices[a], vertices[b], vertices[c]) * side;
    };
    bool needed = false;
    // The negated <= also catches a NaN weight, which the second pass then drops.
    for (std::size_t i = 0; i + 2 < indices.size() && !needed; i += 3)
        needed = valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2]) &&
                 !(weight(indices[i], indices[i + 1], indices[i + 2]) <= kMostWeight);
    if (!needed) return false;

    // `indices` must not view `out`, which is emptied here while `indices` is still to be read.
    out.clear();
    std::vector<std::array<int, 3>> todo;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::array<int, 3> t{indices[i], indices[i + 1], indices[i + 2]};
        if (!valid(t[0]) || !valid(t[1]) || !valid(t[2])) continue;
        const double w = weight(t[0], t[1], t[2]);
        if (!std::isfinite(w) || w > kMostWeight * kMostHalves) continue;
        todo.push_back(t);
        while (!todo.empty()) {
            const std::array<int, 3> at = todo.back();
            todo.pop_back();
            if (weight(at[0], at[1], at[2]) <= kMostWeight) {
                out.insert(out.end(), at.begin(), at.end());
                continue;
            }
            // Across the longest edge, from corner k to corner k+1.
            int k = 0;
            double longest = -1;
            for (int e = 0; e < 3; ++e)
                if (const double l = LengthSquared(vertices[at[e]], vertices[at[(e + 1) % 3]]);
                    l > longest)
                    longest = l, k = e;
            const int a = at[k], b = at[(k + 1) % 3], c = at[(k + 2) % 3];
            const int m = static_cast<int>(vertices.size());
            // Midpoint returns a finished copy before the array grows, and corners are kept as
            // indices, so a reallocation here does no harm.
            vertices.push_back(Midpoint(vertices[a], vertices[b]));
            todo.push_back({a, m, c});
            todo.push_back({m, b, c});
        }
    }
    return true;
}

}  // namespace platform
