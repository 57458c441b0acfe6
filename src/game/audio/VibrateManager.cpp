#include "game/audio/VibrateManager.h"

#include <array>

#include "engine/services/IHaptics.h"
#include "engine/services/Services.h"

namespace game {
namespace {
// Pause, pulse, pause, pulse in milliseconds.
constexpr std::array<int, 4> kSuccess{0, 35, 70, 60};
constexpr int kTickMs = 8;
constexpr float kTickStrength = 0.35f;
}  // namespace

bool VibrateManager::IsOn() {
    VibrateManager* self = instance.Get();
    return !self || !self->vibrateToggle || self->vibrateToggle->isOn;
}

void VibrateManager::Haptic() {
    if (IsOn()) engine::Services::Haptics().VibratePattern(kSuccess);
}

void VibrateManager::Tick() {
    if (IsOn()) engine::Services::Haptics().Vibrate(kTickMs, kTickStrength);
}

void VibrateManager::Awake() {
    instance = this;
}

void VibrateManager::OnDestroy() {
    if (instance.Get() == this || !instance) instance.Reset();
}

}  // namespace game
