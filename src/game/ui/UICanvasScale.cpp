/*
 * Recomputes the anchors from a copy of the configured percentages on each update, so the
 * screen-ratio correction never compounds.
 */
#include "game/ui/UICanvasScale.h"

#include "engine/core/GameObject.h"
#include "engine/services/DeviceInfo.h"

namespace game {

void UICanvasScale::Start() {
    rectTransform.Reset(dynamic_cast<engine::RectTransform*>(&transform()));
    Apply();
}

void UICanvasScale::Update() {
    Apply();
}

void UICanvasScale::Apply() {
    if (!rectTransform) return;
    PercentRect r = rect;
    if (screenRatioScale) {
        const engine::Vec2 screen = engine::DeviceInfo::Get().screenSize();
        // A 1080 by 1920 screen turns a height of 40 into 22.5, and y then drops by 5.625.
        if (screen.y > 0) r.height *= screen.x / screen.y;
        r.y -= 0.25f * r.height;
    }
    r.ApplyAnchors(*rectTransform);
}

}  // namespace game
