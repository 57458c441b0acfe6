#pragma once
#include <span>

namespace engine {

// The device's vibration motor.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual bool CanVibrate() const = 0;
    // Strength is 0..1.
    virtual void Vibrate(int milliseconds, float strength = 1) = 0;
    // Alternating pause and vibration lengths in milliseconds, starting with a pause.
    // A new call replaces a pattern still playing.
    virtual void VibratePattern(std::span<const int> pattern, float strength = 1) = 0;
    virtual void Cancel() = 0;
};

}  // namespace engine
