/*
 * Works out the size a rectangle has before scaling and sets one scale for both axes that fits it
 * into its parent.
 */
#include "engine/ui/FitInParent.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

float FitInParent::ScaleToFit(Vec2 size, Vec2 room, float margin) {
    if (size.x <= 0 || size.y <= 0) return 1;
    const float w = std::max(0.f, room.x - 2 * margin), h = std::max(0.f, room.y - 2 * margin);
    // Size 100 x 400 in room 300 x 200 without margin gives min(3, 0.5) = 0.5.
    return std::clamp(std::min(w / size.x, h / size.y), 0.f, 1.f);
}

void FitInParent::Control(RectTransform& self, const UiRect& parentRect) {
    const Vec2 size = self.sizeDelta + Mul(self.anchorMax - self.anchorMin, parentRect.size());
    const float s = ScaleToFit(size, parentRect.size(), margin);
    self.localScale({s, s, 1});
}

}  // namespace engine
