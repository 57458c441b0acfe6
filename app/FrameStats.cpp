/*
 * Collects frame times and boils them down to one closing line; sorting waits for Summary, which
 * works on a copy, so Add stays cheap.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace app {
void FrameStats::Add(double milliseconds, double runSeconds) {
    times_.push_back(milliseconds);
    if (milliseconds > kFeltMs && runSeconds > 1) ++feltLater_;
}

std::string FrameStats::Summary() const {
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        if (sorted.empty()) return 0.0;
        // Nearest rank, counted from 0: with 10 frames, 0.5 gives ceil(5) - 1 = 4, the fifth
        // fastest, and 0.99 gives ceil(9.9) - 1 = 9, the slowest.
        auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size()))) - 1;
        return sorted[std::min(i, sorted.size() - 1)];
    };
    // Counts frames strictly above the limit, as Add does: one of exactly 33 ms is not felt.
    auto felt = sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kFeltMs);
    return fmt::format(
        "frames {}, frame CPU time median {:.3f} ms / p99 {:.3f} ms / max {:.3f} ms, {} over "
        "33 ms ({} after the first second), peak memory {:.1f} MiB",
        sorted.size(), at(0.5), at(0.99), sorted.empty() ? 0.0 : sorted.back(), felt, feltLater_,
        static_cast<double>(PeakMemoryKiB()) / 1024.0);
}

std::int64_t PeakMemoryKiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace app
