#pragma once
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/IHaptics.h"

namespace platform {

// Rumble on the first SDL haptic device that can. Patterns play on a worker thread, which
// is also the only thread that touches the device after it opens.
class SdlHaptics : public engine::IHaptics {
public:
    // SdlHaptics when a device rumbles, else the logged no-op.
    static std::shared_ptr<engine::IHaptics> Create();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool CanVibrate() const override { return true; }
    void Vibrate(int milliseconds, float strength = 1) override;
    void VibratePattern(std::span<const int> pattern, float strength = 1) override;
    void Cancel() override;

private:
    struct CloseHaptic {
        void operator()(SDL_Haptic* h) const { SDL_HapticClose(h); }
    };

    explicit SdlHaptics(std::unique_ptr<SDL_Haptic, CloseHaptic> haptic);
    void Run();
    // Waits `ms`; false when a newer request or the shutdown cut the wait short.
    bool Hold(std::unique_lock<std::mutex>& lock, int ms, std::uint64_t generation);

    std::unique_ptr<SDL_Haptic, CloseHaptic> haptic_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<int> pattern_;
    float strength_ = 1;
    std::uint64_t generation_ = 0;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace platform
