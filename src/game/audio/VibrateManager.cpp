/*
 * Sends vibration patterns to the platform's haptics service, with every request passing through
 * IsOn first.
 */
#include "game/audio/VibrateManager.h"

#include <array>

#include "engine/services/IHaptics.h"
#include "engine/services/Services.h"
#include "game/events/Session.h"

namespace game {
namespace {
// Pause, pulse, pause, pulse in milliseconds.
constexpr std::array<int, 4> kSuccess{0, 35, 70, 60};
constexpr int kTickMs = 8;
constexpr float kTickStrength = 0.35f;
}  // namespace

bool VibrateManager::IsOn() {
    VibrateManager* self = Live<VibrateManager>().Get();
    // Silent only when a live manager has a switch and it is off; with no manager at all the
    // answer is still yes.
    return !self || !self->vibrateToggle || self->vibrateToggle->isOn;
}

void VibrateManager::Haptic() {
    if (IsOn()) engine::Services::Haptics().VibratePattern(kSuccess);
}

void VibrateManager::Tick() {
    if (IsOn()) engine::Services::Haptics().Vibrate(kTickMs, kTickStrength);
}

void VibrateManager::Awake() {
    Live<VibrateManager>() = this;
}

void VibrateManager::OnDestroy() {
    auto& live = Live<VibrateManager>();
    // Leaves the registration alone if another live manager has taken it over.
    if (live.Get() == this || !live) live.Reset();
}

}  // namespace game
