/*
 * Looks for a haptic device that can rumble and plays patterns on it through a RumblePlayer. A
 * single vibration is sent as a pattern with a zero pause in front.
 */
#include "platform/services/SdlHaptics.h"

#include "engine/services/NoHaptics.h"

namespace platform {

std::shared_ptr<engine::IHaptics> SdlHaptics::Create() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            // A device that fails a check below is closed when h goes out of scope.
            Handle h(SDL_HapticOpen(i));
            if (h && SDL_HapticRumbleSupported(h.get()) == SDL_TRUE &&
                SDL_HapticRumbleInit(h.get()) == 0)
                return std::shared_ptr<SdlHaptics>(new SdlHaptics(std::move(h)));
        }
        // No SdlHaptics took over the subsystem, so its start is undone here.
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    return std::make_shared<engine::NoHaptics>();
}

// The callbacks keep the raw pointer, valid only while haptic_ lives.
SdlHaptics::SdlHaptics(Handle haptic)
    : haptic_(std::move(haptic)),
      player_({[h = haptic_.get()](float strength, int ms) {
                   SDL_HapticRumblePlay(h, strength, static_cast<Uint32>(ms));
               },
               [h = haptic_.get()] { SDL_HapticRumbleStop(h); }}) {}

void SdlHaptics::Vibrate(int milliseconds, float strength) {
    const int pattern[] = {0, milliseconds};
    player_.Play(pattern, strength);
}

void SdlHaptics::VibratePattern(std::span<const int> pattern, float strength) {
    player_.Play(pattern, strength);
}

}  // namespace platform
