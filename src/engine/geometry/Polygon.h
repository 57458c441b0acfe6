#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

// A simple closed outline (the last point joins the first), concave allowed.
using Polygon = std::vector<Vec2>;

// Positive for counter-clockwise outlines (y up).
float SignedArea(const Polygon& p);
float Area(const Polygon& p);
// Even-odd test; points exactly on an edge may fall either way.
bool Contains(const Polygon& p, Vec2 point);
// The smallest axis-aligned rectangle around the points; empty for none.
Rect Bounds(const Polygon& p);
// Twice the signed area of the triangle a, b, c: positive when c lies left of a->b.
inline float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace engine
