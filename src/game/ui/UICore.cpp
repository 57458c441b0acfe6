/*
 * Forwards show and hide requests to the UIAnimation found in Awake; without one, Show does
 * nothing and onDone is never called.
 */
#include "game/ui/UICore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void UICore::Awake() {
    anim.Reset(gameObject().GetComponent<UIAnimation>());
    if (!anim)
        engine::Log::ErrorF("[UICore] {} has no UIAnimation; it cannot show or hide",
                            gameObject().name());
}

void UICore::Show(std::function<void()> onDone) {
    if (anim) anim->Show(nullptr, std::move(onDone), true);
}

void UICore::Hide() {
    if (anim) anim->Hide(nullptr);
}

}  // namespace game
