#pragma once
#include "engine/core/Math.h"

namespace engine {

// A rectangle in an object's local space, y up: the min corner and the size. This is the
// interface's own rectangle, unlike the device's y-down pixel Rect.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const UiRect&) const = default;
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

// Component-wise product, for fractions of a size.
constexpr Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace engine
