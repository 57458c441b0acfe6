#pragma once
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A rectangle in percent of the parent rectangle: x and y the lower-left corner.
// Prefab form: { "x": 0, "y": 0, "width": 100, "height": 100 }.
struct PercentRect {
    float x = 0, y = 0, width = 100, height = 100;

    static void Describe(engine::Fields<PercentRect>& f) {
        f("x", &PercentRect::x)("y", &PercentRect::y)("width", &PercentRect::width)(
            "height", &PercentRect::height);
    }

    // Stretches `rect` over this part of its parent.
    void ApplyAnchors(engine::RectTransform& rect) const {
        rect.anchorMin = {x / 100, y / 100};
        rect.anchorMax = {(x + width) / 100, (y + height) / 100};
    }
};

}  // namespace game
