#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The CPU time of each frame (the engine step and building the draw), for the closing
// line of a run.
class FrameStats {
public:
    // A frame over two display refreshes is one a player feels.
    static constexpr double kFeltMs = 33;

    // A frame that took `milliseconds`, `runSeconds` into the run (of the run's own clock).
    void Add(double milliseconds, double runSeconds);
    std::int64_t frames() const { return static_cast<std::int64_t>(times_.size()); }
    // "frames N, frame CPU ms median M / p99 P / max X, S over 33 ms (L after the first
    // second), peak memory K MiB": start-up and the first screen's art are allowed a second.
    std::string Summary() const;

private:
    std::vector<double> times_;
    std::int64_t feltLater_ = 0;
};

// The most memory this process held at once, in KiB (0 where the system does not say).
std::int64_t PeakMemoryKiB();

}  // namespace app
