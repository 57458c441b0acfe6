/*
 * Play only stores a pattern and raises the generation number under the mutex. The worker in Run
 * sees the new number, copies the pattern and steps through it, waiting in Hold for the length of
 * each segment. The destructor sets quit_, wakes the worker and joins it.
 */
#include "platform/services/RumblePlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

RumblePlayer::RumblePlayer(Motor motor) : motor_(std::move(motor)), worker_([this] { Run(); }) {}

RumblePlayer::~RumblePlayer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void RumblePlayer::Play(std::span<const int> pattern, float strength) {
    {
        std::lock_guard lock(mutex_);
        pattern_.clear();
        for (int ms : pattern) pattern_.push_back(std::clamp(ms, 0, kLongestSegmentMs));
        // std::clamp would let NaN through, so a strength that is not finite becomes full
        // strength.
        strength_ = std::isfinite(strength) ? std::clamp(strength, 0.f, 1.f) : 1.f;
        ++generation_;
    }
    wake_.notify_all();
}

void RumblePlayer::Run() {
    std::unique_lock lock(mutex_);
    // From the first generation, not the current one: a request may beat this thread here.
    std::uint64_t seen = 0;
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
        if (quit_) return;
        seen = generation_;
        // Copied because Hold releases the lock while it waits, and Play may then rewrite
        // pattern_.
        const auto pattern = pattern_;
        const float strength = strength_;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            // In {0, 200} index 0 pauses for 0 ms and index 1 vibrates for 200 ms.
            const bool on = i % 2 == 1;
            if (on) motor_.start(strength, pattern[i]);
            const bool finished = Hold(lock, pattern[i], seen);
            if (on) motor_.stop();
            if (!finished) break;
        }
    }
}

bool RumblePlayer::Hold(std::unique_lock<std::mutex>& lock, int ms, std::uint64_t generation) {
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms),
                           [&] { return quit_ || generation_ != generation; });
}

}  // namespace platform
