#pragma once
#include "engine/scene2d/Sprite.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or, with none, a solid rectangle of `color`) filling its RectTransform:
// stretched (Simple), nine-sliced with its corners kept (Sliced) or repeated (Tiled).
// Prefab fields: sprite, type, color, raycastTarget.
class Image : public Graphic {
public:
    Sprite sprite;
    SpriteDrawMode type = SpriteDrawMode::Simple;

    static void Describe(Fields<Image>& f) {
        DescribeGraphic(f);
        f("sprite", &Image::sprite)("type", &Image::type);
    }

    // The sprite's size in canvas units (its pixels at 100 pixels per unit); zero when
    // no sprite or no device.
    Vec2 NativeSize() const;
    // Makes the RectTransform as big as NativeSize.
    void SetNativeSize();
};

}  // namespace engine
