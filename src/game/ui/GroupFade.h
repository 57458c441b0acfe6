#pragma once
#include <functional>

#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// The fades of the HUD's group-alpha panels, on game time, targeted at the group so a
// new fade can stop the running one.
namespace GroupFade {

// Completes the running fades of `group` (their callbacks run).
void Stop(engine::CanvasGroup& group);
// Stops the running fades, then fades the opacity to `to` over `duration`.
engine::TweenHandle To(engine::CanvasGroup& group, float to, float duration,
                       std::function<void()> onComplete = nullptr);
// Opacity and both input flags at once.
void Set(engine::CanvasGroup& group, float alpha, bool interactable);

}  // namespace GroupFade
}  // namespace game
