#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/UiRect.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// Where things may lie on the page, in world space.
namespace PageArea {

// The rectangle a picture covers in the world (its bounds as turned and scaled).
engine::UiRect WorldBounds(const engine::SpriteRenderer& picture);
// How far `box` must move to lie within `page`; a box wider or taller than the page is
// centred on it along that side.
engine::Vec2 MoveInside(const engine::UiRect& page, const engine::UiRect& box);
// `page` with `margin` taken off every side (down to its middle line when it is too small).
engine::UiRect Inset(const engine::UiRect& page, float margin);
// How far a line from `from` (on `page`) may run along the unit `direction` and stay on it.
float ReachInside(const engine::UiRect& page, engine::Vec2 from, engine::Vec2 direction);
// A place on `page` near `wanted` for the centre of a new box of `size` that overlaps none
// of `taken` by much, the nearest such place first; `wanted` (kept on the page) when the
// page is full.
engine::Vec2 FreeSpot(const engine::UiRect& page, engine::Vec2 wanted, engine::Vec2 size,
                      const std::vector<engine::UiRect>& taken);

// What an animated picture covers over its whole loop, as it stands now; its pose is
// left as it was.
engine::UiRect AnimatedReach(engine::SkeletonAnimation& animation);
// Puts a new item's `picture` (a child of the page `page`) on a free spot near `wanted`,
// clear of the other pictures shown on the page.
void PlaceNear(const engine::SpriteRenderer& page, engine::SpriteRenderer& picture,
               engine::Vec2 wanted);

}  // namespace PageArea
}  // namespace game
