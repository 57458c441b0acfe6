/*
 * SetIsOn notifies listeners only on a real change; LateUpdate reapplies the graphic, so a direct
 * write to isOn shows too.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->enabled(isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

}  // namespace engine
