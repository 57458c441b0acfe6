#include "platform/services/SdlHaptics.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/services/NoHaptics.h"

namespace platform {
namespace {
constexpr int kLongestSegmentMs = 10000;  // a stray huge length must not buzz for hours
}

std::shared_ptr<engine::IHaptics> SdlHaptics::Create() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            std::unique_ptr<SDL_Haptic, CloseHaptic> h(SDL_HapticOpen(i));
            if (h && SDL_HapticRumbleSupported(h.get()) == SDL_TRUE &&
                SDL_HapticRumbleInit(h.get()) == 0)
                return std::shared_ptr<SdlHaptics>(new SdlHaptics(std::move(h)));
        }
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    return std::make_shared<engine::NoHaptics>();
}

SdlHaptics::SdlHaptics(std::unique_ptr<SDL_Haptic, CloseHaptic> haptic)
    : haptic_(std::move(haptic)), worker_([this] { Run(); }) {}

SdlHaptics::~SdlHaptics() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    worker_.join();
    haptic_.reset();
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Vibrate(int milliseconds, float strength) {
    const int pattern[] = {0, milliseconds};
    VibratePattern(pattern, strength);
}

void SdlHaptics::VibratePattern(std::span<const int> pattern, float strength) {
    {
        std::lock_guard lock(mutex_);
        pattern_.clear();
        for (int ms : pattern) pattern_.push_back(std::clamp(ms, 0, kLongestSegmentMs));
        strength_ = std::isfinite(strength) ? std::clamp(strength, 0.f, 1.f) : 1.f;
        ++generation_;
    }
    wake_.notify_all();
}

void SdlHaptics::Cancel() {
    VibratePattern({}, 0);
}

void SdlHaptics::Run() {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = generation_;
    while (!quit_) {
        wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
        if (quit_) break;
        seen = generation_;
        const auto pattern = pattern_;
        const float strength = strength_;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const bool on = i % 2 == 1;
            if (on) SDL_HapticRumblePlay(haptic_.get(), strength, static_cast<Uint32>(pattern[i]));
            const bool finished = Hold(lock, pattern[i], seen);
            if (on) SDL_HapticRumbleStop(haptic_.get());
            if (!finished) break;
        }
    }
    SDL_HapticRumbleStop(haptic_.get());
}

bool SdlHaptics::Hold(std::unique_lock<std::mutex>& lock, int ms, std::uint64_t generation) {
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms),
                           [&] { return quit_ || generation_ != generation; });
}

}  // namespace platform
