/*
 * Splits a frame's time among named phases: each Mark charges the time since the previous one, so
 * the parts add up to TotalMs while the table has room.
 */
#include "engine/loop/FramePhases.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace engine {

void FramePhases::Begin() {
    count_ = 0;
    begun_ = last_ = Clock::now();
}

void FramePhases::Mark(const char* phase) {
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    // Names are compared by text, as equal literals may have different addresses.
    for (std::size_t i = 0; i < count_; ++i)
        if (std::strcmp(parts_[i].name, phase) == 0) {
            parts_[i].ms += ms;
            return;
        }
    // When the table is full a new name is dropped, but last_ has moved on, so TotalMs still
    // includes its time.
    if (count_ < kMaxParts) parts_[count_++] = {phase, ms};
}

double FramePhases::TotalMs() const {
    return std::chrono::duration<double, std::milli>(last_ - begun_).count();
}

std::string FramePhases::Describe() const {
    std::array<Part, kMaxParts> sorted = parts_;
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count_),
              [](const Part& a, const Part& b) { return a.ms > b.ms; });
    std::string text;
    // The order is slowest first, so the first part under 0.1 ends the list.
    for (std::size_t i = 0; i < count_ && sorted[i].ms >= 0.1; ++i)
        text += fmt::format("{}{} {:.1f}", text.empty() ? "" : ", ", sorted[i].name, sorted[i].ms);
    return text;
}

}  // namespace engine
