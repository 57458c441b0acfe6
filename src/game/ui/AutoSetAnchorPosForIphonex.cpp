/*
 * Sets the offsets of its rectangle once, on waking, and only on one exact screen size.
 */
#include "game/ui/AutoSetAnchorPosForIphonex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {

void AutoSetAnchorPosForIphonex::Awake() {
    const engine::Vec2 screen = engine::DeviceInfo::Get().screenSize();
    const bool tall = screen == engine::Vec2{1125, 2436};
    const bool wide = screen == engine::Vec2{2436, 1125};
    // Returns before the canvas is looked at, so a missing one is reported only on that screen.
    if (!tall && !wide) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    engine::CanvasScaler* scaler =
        mCanvas ? mCanvas->gameObject().GetComponent<engine::CanvasScaler>() : nullptr;
    if (!rect || !scaler) {
        engine::Log::ErrorF(
            "[UIManager] {}: the notch inset needs a RectTransform and mCanvas "
            "with a CanvasScaler",
            gameObject().name());
        return;
    }
    const float H = scaler->referenceResolution.y;
    if (tall) {
        // Turns 132 of 2436 pixels into canvas units: a reference height of 1218 gives 66 at top
        // and bottom.
        rect->offsetMin({0, H * 132 / 2436});
        rect->offsetMax({0, -H * 132 / 2436});
    } else {
        // Sideways the height is 1125 pixels: with H 1125 the sides get 132 and the bottom 63.
        rect->offsetMin({H / 1125 * 132, H * 0.056f});
        rect->offsetMax({-H / 1125 * 132, 0});
    }
}

}  // namespace game
