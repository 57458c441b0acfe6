#pragma once
#include "engine/services/IHaptics.h"

namespace engine {

// For devices without a motor: every call is skipped, and the first one says so in the log.
class NoHaptics : public IHaptics {
public:
    bool CanVibrate() const override { return false; }
    void Vibrate(int milliseconds, float strength = 1) override;
    void VibratePattern(std::span<const int> pattern, float strength = 1) override;
    void Cancel() override {}

private:
    void Skip();
    bool told_ = false;
};

}  // namespace engine
