/*
 * Pointer positions are first scaled to output pixels and then moved by the play area's corner,
 * which is in output pixels too.
 */
#include "platform/sdl/ViewportMapping.h"

namespace platform {

ViewportMapping ViewportMapping::Of(int windowW, int windowH, int outputW, int outputH,
                                    engine::RectInt playArea) {
    ViewportMapping m;
    // A window without size gets scale 1 instead of a division by zero. With 2560 output pixels
    // over 1280 points the scale is 2, so x 200 and a play area at 320 give 80.
    m.pixelsPerPoint = {windowW > 0 ? static_cast<float>(outputW) / windowW : 1.f,
                        windowH > 0 ? static_cast<float>(outputH) / windowH : 1.f};
    m.outputSize = {static_cast<float>(outputW), static_cast<float>(outputH)};
    m.playArea = playArea;
    return m;
}

engine::Vec2 ViewportMapping::FromWindow(engine::Vec2 p) const {
    return {p.x * pixelsPerPoint.x - static_cast<float>(playArea.x),
            p.y * pixelsPerPoint.y - static_cast<float>(playArea.y)};
}

engine::Vec2 ViewportMapping::FromNormalised(engine::Vec2 f) const {
    return {f.x * outputSize.x - static_cast<float>(playArea.x),
            f.y * outputSize.y - static_cast<float>(playArea.y)};
}

bool ViewportMapping::Inside(engine::Vec2 v) const {
    return v.x >= 0 && v.y >= 0 && v.x < static_cast<float>(playArea.w) &&
           v.y < static_cast<float>(playArea.h);
}

}  // namespace platform
