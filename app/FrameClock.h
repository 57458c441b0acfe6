#pragma once
#include <chrono>
#include <optional>

namespace app {

// The delta the loop feeds the engine each frame: a fixed step when one is given (tests,
// screenshots), otherwise the wall time since the previous frame.
class FrameClock {
public:
    explicit FrameClock(std::optional<float> fixedDt) : fixed_(fixedDt) {}

    float Next();

private:
    using Clock = std::chrono::steady_clock;
    std::optional<float> fixed_;
    Clock::time_point last_ = Clock::now();
};

}  // namespace app
