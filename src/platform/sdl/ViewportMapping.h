#pragma once
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace platform {

// From the window's coordinates to viewport pixels of the play area. A high-DPI window
// has more output pixels than window coordinates, and the play area sits inside the
// output between bars.
struct ViewportMapping {
    engine::Vec2 pixelsPerPoint{1, 1};
    engine::Vec2 outputSize;
    engine::RectInt playArea;

    static ViewportMapping Of(int windowW, int windowH, int outputW, int outputH,
                              engine::RectInt playArea);
    // A window coordinate (mouse) to the play area.
    engine::Vec2 FromWindow(engine::Vec2 point) const;
    // A touch position, given as a fraction of the window, to the play area.
    engine::Vec2 FromNormalised(engine::Vec2 fraction) const;
    // True for a play-area point inside it (not on a bar).
    bool Inside(engine::Vec2 viewport) const;
};

}  // namespace platform
