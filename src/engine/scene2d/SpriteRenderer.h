#pragma once
#include "engine/core/UiRect.h"
#include "engine/scene2d/Renderer.h"
#include "engine/scene2d/Sprite.h"

namespace engine {

// Simple: the sprite at its own size. Sliced: nine parts stretched to `size`, corners kept.
// Tiled: the sprite repeated across `size`, the last row and column cut.
enum class SpriteDrawMode { Simple, Sliced, Tiled };

template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::array<std::pair<std::string_view, SpriteDrawMode>, 3> values{
        {{"Simple", SpriteDrawMode::Simple},
         {"Sliced", SpriteDrawMode::Sliced},
         {"Tiled", SpriteDrawMode::Tiled}}};
};

// Draws a sprite in the world at its object's transform.
// Prefab fields: sprite, color, flipX, flipY, sortingLayerName (or sortingLayer),
// sortingOrder, drawMode, size.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // world units, for sliced and tiled

    static void Describe(Fields<SpriteRenderer>& f) {
        DescribeSorting(f);
        f("sprite", &SpriteRenderer::sprite)("color", &SpriteRenderer::color)(
            "flipX", &SpriteRenderer::flipX)("flipY", &SpriteRenderer::flipY)(
            "drawMode", &SpriteRenderer::drawMode)("size", &SpriteRenderer::size);
    }

    // The drawn rectangle in local units, before flips (the pivot at the origin).
    UiRect LocalBounds() const;
};

}  // namespace engine
