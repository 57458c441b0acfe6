/*
 * Checks the closing line of the frame statistics: with a frame every 0.25 s, those of 120, 33.5
 * and 40 ms are over 33 ms, 33 itself is not, and 120 falls within the first second, which leaves
 * 2 after it.
 */
#include <gtest/gtest.h>

#include "app/FrameStats.h"

namespace {

TEST(FrameStats, ClosingLineCountsTheFramesAPlayerFeels) {
    app::FrameStats stats;
    double at = 0;
    for (double ms : {120.0, 1.0, 2.0, 33.0, 33.5, 3.0, 40.0}) stats.Add(ms, at += 0.25);
    std::string line = stats.Summary();
    EXPECT_NE(line.find("frames 7, "), std::string::npos) << line;
    EXPECT_NE(line.find("max 120.000 ms, 3 over 33 ms (2 after the first second), "),
              std::string::npos)
        << line;
    EXPECT_NE(app::FrameStats().Summary().find(", 0 over 33 ms (0 after the first second), "),
              std::string::npos);
}

}  // namespace
