#pragma once
#include <array>

namespace engine {

// How a key eases into the next one: straight, holding until the next key, or along a
// cubic Bezier from (0, 0) to (1, 1) with two control points.
struct SkeletonCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    std::array<float, 4> bezier{0, 0, 1, 1};  // cx1, cy1, cx2, cy2

    // The eased share (0..1) at time share `t` (0..1) of the way to the next key.
    float Apply(float t) const;
};

}  // namespace engine
