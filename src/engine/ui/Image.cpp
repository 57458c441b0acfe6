/*
 * Turns a sprite's pixels into canvas units, so 200 pixels at 50 pixels per unit give 400 units.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 Image::NativeSize() const {
    if (!sprite.HasArt()) return {};
    return sprite.PixelSize() * (100.f / sprite.pixelsPerUnit);
}

void Image::SetNativeSize() {
    Vec2 size = NativeSize();
    if (auto* rt = rectTransform(); rt && size.x > 0 && size.y > 0) rt->SetSize(size);
}

}  // namespace engine
