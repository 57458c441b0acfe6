#include <gtest/gtest.h>

#include "app/FrameStats.h"

namespace {

TEST(FrameStats, ClosingLineCountsTheFramesAPlayerFeels) {
    app::FrameStats stats;
    for (double ms : {1.0, 2.0, 33.0, 33.5, 120.0, 3.0}) stats.Add(ms);
    std::string line = stats.Summary();
    EXPECT_NE(line.find("frames 6, "), std::string::npos) << line;
    EXPECT_NE(line.find("max 120.000 ms, 2 over 33 ms, "), std::string::npos) << line;
    EXPECT_NE(app::FrameStats().Summary().find(", 0 over 33 ms, "), std::string::npos);
}

}  // namespace
