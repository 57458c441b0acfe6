/*
 * Times the gap since the previous call, or since construction at first, unless a fixed step
 * overrides it.
 */
#include "app/FrameClock.h"

namespace app {

float FrameClock::Next() {
    Clock::time_point now = Clock::now();
    float measured = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return fixed_.value_or(measured);
}

}  // namespace app
