#include "engine/skeleton/SkeletonCurve.h"

#include <algorithm>

namespace engine {
namespace {
float Cubic(float a, float b, float s) {
    const float u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}
}  // namespace

float SkeletonCurve::Apply(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return t >= 1 ? 1.f : 0.f;
        case Kind::Bezier:
            break;
    }
    // Find s with x(s) = t by bisection (x is monotonic for controls inside 0..1), then y(s).
    const float cx1 = std::clamp(bezier[0], 0.f, 1.f), cx2 = std::clamp(bezier[2], 0.f, 1.f);
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 20; ++i) {
        s = (lo + hi) / 2;
        (Cubic(cx1, cx2, s) < t ? lo : hi) = s;
    }
    return Cubic(bezier[1], bezier[3], s);
}

}  // namespace engine
