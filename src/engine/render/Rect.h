#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in pixels: top-left corner and size, y down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr Vec2 Size() const { return {w, h}; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
};

// A rectangle on whole pixels, for clip rects and viewports.
struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace engine
