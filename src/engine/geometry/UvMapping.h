#pragma once
#include "engine/core/Math.h"
#include "engine/core/UiRect.h"
#include "engine/render/Rect.h"

namespace engine {

// Carries texture coordinates from a source picture to any shape cut from it: a point of
// the picture's local rectangle (y up) maps to its place in the texture ([0, 1], v down).
// Pieces of a cut keep their source's mapping, so they show the same texels.
struct UvMapping {
    UiRect local{0, 0, 1, 1};
    Rect uv{0, 0, 1, 1};

    Vec2 Map(Vec2 p) const {
        float fx = local.width != 0 ? (p.x - local.x) / local.width : 0;
        float fy = local.height != 0 ? (p.y - local.y) / local.height : 0;
        return {uv.x + fx * uv.w, uv.y + (1 - fy) * uv.h};
    }
    constexpr bool operator==(const UvMapping&) const = default;
};

}  // namespace engine
