#pragma once
#include "engine/geometry/Polygon.h"

namespace engine {

// The points p with Dot(p - origin, normal) <= 0: the side the normal points away from.
struct HalfPlane {
    Vec2 origin;
    Vec2 normal;  // need not be unit length

    float Side(Vec2 p) const { return Vec2::Dot(p - origin, normal); }
    // The mirror image of `p` across the boundary line.
    Vec2 Reflect(Vec2 p) const;
    // The same line with the other side kept.
    HalfPlane Flipped() const { return {origin, -normal}; }
};

// The part of `p` inside `plane` (Sutherland-Hodgman). Exact for convex outlines; a
// concave one may come back joined along the boundary, so split those with PolygonSplitter.
// `out` is cleared first; its memory is kept for the next call.
void ClipToHalfPlane(const Polygon& p, const HalfPlane& plane, Polygon& out);

}  // namespace engine
