#pragma once
#include "game/ui/UIToggle.h"

namespace game {

// The vibration switch of the settings panel: switched on, the device buzzes once so the
// player feels what they chose. Prefab fields: those of UIToggle.
class UIVibrate : public UIToggle {
public:
    static constexpr int kBuzzMs = 400;

    void Start() override;
    void ToggleVibrate(bool isOn);
};

}  // namespace game
