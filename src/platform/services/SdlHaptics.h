#pragma once
#include <SDL.h>

#include <memory>

#include "engine/services/IHaptics.h"
#include "platform/services/RumblePlayer.h"

namespace platform {

// Rumble on the first SDL haptic device that can.
class SdlHaptics : public engine::IHaptics {
public:
    // SdlHaptics when a device rumbles, else the logged no-op.
    static std::shared_ptr<engine::IHaptics> Create();

    bool CanVibrate() const override { return true; }
    void Vibrate(int milliseconds, float strength = 1) override;
    void VibratePattern(std::span<const int> pattern, float strength = 1) override;
    void Cancel() override { player_.Cancel(); }

private:
    struct CloseHaptic {
        void operator()(SDL_Haptic* h) const { SDL_HapticClose(h); }
    };
    using Handle = std::unique_ptr<SDL_Haptic, CloseHaptic>;
    // Holds SDL's haptic subsystem, which Create started, until the device has closed.
    struct Subsystem {
        Subsystem() = default;
        Subsystem(const Subsystem&) = delete;
        Subsystem& operator=(const Subsystem&) = delete;
        ~Subsystem() { SDL_QuitSubSystem(SDL_INIT_HAPTIC); }
    };

    explicit SdlHaptics(Handle haptic);

    Subsystem subsystem_;
    Handle haptic_;
    RumblePlayer player_;  // after the handle: stops its thread before the device closes
};

}  // namespace platform
