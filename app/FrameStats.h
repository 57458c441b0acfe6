#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The CPU time of each frame (the engine step and building the draw), for the closing
// line of a run.
class FrameStats {
public:
    void Add(double milliseconds) { times_.push_back(milliseconds); }
    std::int64_t frames() const { return static_cast<std::int64_t>(times_.size()); }
    // "frames N, frame CPU ms median M / p99 P / max X, S over 33 ms, peak memory K MiB"
    std::string Summary() const;

private:
    std::vector<double> times_;
};

// The most memory this process held at once, in KiB (0 where the system does not say).
std::int64_t PeakMemoryKiB();

}  // namespace app
