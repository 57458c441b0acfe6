#pragma once
#include <vector>

#include "engine/geometry/HalfPlane.h"
#include "engine/geometry/Polygon.h"

namespace engine {

// One fold of a sheet: the grabbed corner has been carried to the curl point, so the
// sheet folds along the perpendicular bisector of the two. The front keeps what lies on
// the far side of the fold; the flap (the corner's side) is turned over it and shows the
// back. All points in the sheet's local space.
struct CurlFold {
    HalfPlane fold;                  // keeps the front's side
    Polygon front;                   // the front face's part still lying flat
    Polygon flap;                    // the back face's part, where it shows once turned over
    Polygon flapSource;              // the same points before turning, for texture coordinates
    Polygon shadow;                  // a band of the front along the fold
    std::vector<float> shadowAlpha;  // per shadow point: 1 at the fold, 0 at the band's edge

    // Folds `frontShape` and `backShape` (the faces' outlines, usually rectangles). A curl
    // point on the corner folds nothing: the whole front lies flat.
    void Compute(const Polygon& frontShape, const Polygon& backShape, Vec2 corner, Vec2 curlPoint,
                 float shadowWidth);
};

}  // namespace engine
