#include "game/ui/GroupFade.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"

namespace game::GroupFade {

void Stop(engine::CanvasGroup& group) {
    engine::Engine::Current().tweens().Kill(group, true);
}

engine::TweenHandle To(engine::CanvasGroup& group, float to, float duration,
                       std::function<void()> onComplete) {
    Stop(group);
    engine::CanvasGroup* g = &group;  // the tween ends with its target
    engine::TweenHandle t = engine::Engine::Current().tweens().To<float>(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
    if (onComplete) t.OnComplete(std::move(onComplete));
    return t;
}

void Set(engine::CanvasGroup& group, float alpha, bool interactable) {
    // A fade still under way would undo this when it ends (a tray reopening over a new page).
    engine::Engine::Current().tweens().Kill(group);
    group.alpha = alpha;
    group.interactable = interactable;
    group.blocksRaycasts = interactable;
}

}  // namespace game::GroupFade
