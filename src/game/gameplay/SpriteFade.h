#pragma once
#include "engine/core/Math.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// Tweens a sprite renderer's whole colour (alpha included) to `to` over `duration`.
// The renderer is the tween's target, so killing its tweens stops the fade.
engine::TweenHandle FadeSprite(engine::SpriteRenderer& renderer, engine::Color to, float duration);

}  // namespace game
