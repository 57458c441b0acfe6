#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<ScaleMode> {
    static constexpr std::array<std::pair<std::string_view, ScaleMode>, 2> values{
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}}};
};

// Chooses how many screen pixels one canvas unit is. With ScaleWithScreenSize the canvas
// keeps the reference resolution's units: match 0 follows the width, 1 the height, and
// values between blend the two on a logarithmic scale. With wideMatchesHeight a screen
// wider than the reference's shape follows the height alone, as the game's interface does.
// Prefab fields: uiScaleMode, scaleFactor, referenceResolution, matchWidthOrHeight,
// wideMatchesHeight.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    bool wideMatchesHeight = false;

    static void Describe(Fields<CanvasScaler>& f) {
        f("uiScaleMode", &CanvasScaler::uiScaleMode)("scaleFactor", &CanvasScaler::scaleFactor)(
            "referenceResolution", &CanvasScaler::referenceResolution)(
            "matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)(
            "wideMatchesHeight", &CanvasScaler::wideMatchesHeight);
    }

    float ScaleFor(Vec2 screenSize) const;
};

}  // namespace engine
