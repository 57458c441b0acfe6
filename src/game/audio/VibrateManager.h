#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Toggle.h"

namespace game {

// The win pulse and the light ticks of gestures, both behind the vibration switch (no
// switch in the scene: they play). Prefab field: vibrateToggle.
class VibrateManager : public engine::Component {
public:
    engine::Ref<engine::Toggle> vibrateToggle;

    static void Describe(engine::Fields<VibrateManager>& f) {
        f("vibrateToggle", &VibrateManager::vibrateToggle);
    }

    // The "success" pattern: two short pulses, the second stronger.
    static void Haptic();
    // One faint tick, felt under a finger that lays tape or peels.
    static void Tick();
    static bool IsOn();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
