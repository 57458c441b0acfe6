#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

#include "platform/services/DesktopAnalytics.h"

// What logging one event costs the frame: the hand-over to the delivery worker, which
// writes the queue file meanwhile. Target: at most 5 µs.
static void BM_AnalyticsLogEvent(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "pagecraft_bench_analytics";
    std::filesystem::remove_all(folder);
    {
        platform::DesktopAnalytics analytics(
            {.journal = folder / "analytics.queue", .source = "analytics", .capacity = 20000});
        const std::array<engine::AnalyticsParam, 2> params{
            {{"level", std::string("12")}, {"timeplayed", std::string("73")}}};
        for (auto _ : state) analytics.LogEvent("level_pass", params);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsLogEvent);
