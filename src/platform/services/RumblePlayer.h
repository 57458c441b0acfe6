#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace platform {

// Plays vibration patterns on a worker thread, the only thread that drives the motor.
// A new pattern (or Cancel) cuts the one playing short.
class RumblePlayer {
public:
    struct Motor {
        std::function<void(float strength, int milliseconds)> start;
        std::function<void()> stop;
    };
    static constexpr int kLongestSegmentMs = 10000;  // a stray huge length must not buzz on

    explicit RumblePlayer(Motor motor);
    ~RumblePlayer();
    RumblePlayer(const RumblePlayer&) = delete;
    RumblePlayer& operator=(const RumblePlayer&) = delete;

    // Alternating pause and vibration lengths in milliseconds, starting with a pause.
    void Play(std::span<const int> pattern, float strength);
    void Cancel() { Play({}, 0); }

private:
    void Run();
    // Waits `ms`; false when a newer request or the shutdown cut the wait short.
    bool Hold(std::unique_lock<std::mutex>& lock, int ms, std::uint64_t generation);

    Motor motor_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<int> pattern_;
    float strength_ = 1;
    std::uint64_t generation_ = 0;
    bool quit_ = false;
    std::thread worker_;  // last: starts once everything above is ready
};

}  // namespace platform
