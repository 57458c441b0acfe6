/*
 * Turns a screen size into a canvas scale, falling back to 1 for sizes or factors that are not
 * positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.f;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    const bool wide = screen.x * referenceResolution.y > screen.y * referenceResolution.x;
    const float match = wide && wideMatchesHeight ? 1.f : Clamp01(matchWidthOrHeight);
    // With match 0.5, a screen twice as wide and equally high gives exp2(0.5), about 1.41.
    return std::exp2(Lerp(logW, logH, match));
}

}  // namespace engine
