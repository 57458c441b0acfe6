/*
 * Recomputes the font size and the anchors at start and again each frame, so a change of screen
 * size needs no event.
 */
#include "game/ui/UITextScale.h"

#include "engine/core/GameObject.h"
#include "engine/services/DeviceInfo.h"

namespace game {

void UITextScale::Start() {
    text.Reset(gameObject().GetComponent<engine::Text>());
    rectTransform.Reset(dynamic_cast<engine::RectTransform*>(&transform()));
    Apply();
}

void UITextScale::Update() {
    Apply();
}

void UITextScale::Apply() {
    if (text) {
        // Ratio 10 on a screen 1080 high gives 108.
        const float size = ratio / 100 * engine::DeviceInfo::Get().screenSize().y;
        text->fontSize = static_cast<int>(size);  // toward zero
    }
    if (rectTransform) rect.ApplyAnchors(*rectTransform);
}

}  // namespace game
