#pragma once
#include <optional>

#include "engine/core/Transform.h"
#include "engine/core/UiRect.h"
#include "engine/render/DrawList.h"
#include "engine/scene2d/Sprite.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace engine {

// The quad that shows `local` (a rectangle of the space `toScreen` maps to viewport
// pixels) rotated, scaled and mirrored as the map says; upright ones on whole pixels.
// A shear is dropped.
QuadCommand QuadFor(const Affine2D& toScreen, const UiRect& local, TextureHandle texture,
                    std::optional<Rect> source, Color tint);

// Draws `sprite` filling `local` as one quad (simple), nine (sliced) or a grid (tiled).
// `unitsPerPixel` turns the sprite's pixels (borders, tile size) into local units.
// Rectangles only: never geometry.
void AddSpriteQuads(DrawList& list, const Affine2D& toScreen, const UiRect& local,
                    const Sprite& sprite, SpriteDrawMode mode, float unitsPerPixel, Color tint);

}  // namespace engine
