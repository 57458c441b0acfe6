/*
 * Clips both outlines at the fold, mirrors the back's clipped part over it and grades the shadow
 * band, keeping flap and flapSource in the same point order.
 */
#include "engine/pagecurl/CurlFold.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CurlFold::Compute(const Polygon& frontShape, const Polygon& backShape, Vec2 corner,
                       Vec2 curlPoint, float shadowWidth) {
    flap.clear();
    flapSource.clear();
    shadow.clear();
    shadowAlpha.clear();
    Vec2 towardsCorner = corner - curlPoint;
    float length = std::sqrt(Vec2::Dot(towardsCorner, towardsCorner));
    // Too short to give the fold a direction; the flap and shadow stay empty.
    if (length < 1e-4f) {
        front = frontShape;
        fold = {corner, {0, 0}};
        return;
    }
    Vec2 n = towardsCorner / length;
    fold = {(corner + curlPoint) * 0.5f, n};
    ClipToHalfPlane(frontShape, fold, front);
    ClipToHalfPlane(backShape, fold.Flipped(), flapSource);
    flap.reserve(flapSource.size());
    for (Vec2 p : flapSource) flap.push_back(fold.Reflect(p));
    if (shadowWidth <= 0 || front.empty()) return;
    // Keeps the front within shadowWidth of the fold. At width 10, a point 5 away gets alpha 1 -
    // 5/10 = 0.5.
    ClipToHalfPlane(front, {fold.origin - n * shadowWidth, -n}, shadow);
    for (Vec2 p : shadow)
        shadowAlpha.push_back(std::clamp(1 + fold.Side(p) / shadowWidth, 0.f, 1.f));
}

}  // namespace engine
