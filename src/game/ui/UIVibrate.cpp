/*
 * Adds a buzz to the base switch; its listener joins in Start, after Awake has restored the state,
 * so loading doesn't buzz.
 */
#include "game/ui/UIVibrate.h"

#include "engine/services/IHaptics.h"
#include "engine/services/Services.h"

namespace game {

void UIVibrate::Start() {
    UIToggle::Start();
    engine::Ref<UIVibrate> self(this);
    OnChangedAction([self](bool on) {
        if (self) self->ToggleVibrate(on);
    });
}

void UIVibrate::ToggleVibrate(bool isOn) {
    if (isOn) engine::Services::Haptics().Vibrate(kBuzzMs);
}

}  // namespace game
