#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Slices.h"

using namespace engine;

TEST(Slices, RangesCoverEveryItemOnce) {
    for (auto [count, slices] : {std::pair<std::size_t, std::size_t>{10, 3}, {7, 8}, {0, 2}}) {
        std::size_t next = 0;
        for (std::size_t s = 0; s < slices; ++s) {
            const auto [begin, end] = SliceRange(s, slices, count);
            EXPECT_EQ(begin, next) << count << " in " << slices;
            EXPECT_LE(begin, end);
            next = end;
        }
        EXPECT_EQ(next, count);
    }
}

// Passes of different widths: each slice runs once, the caller takes slice 0, and a slice
// past the first goes to the same helper thread every time.
TEST(Slices, EachSliceRunsOnceOnItsOwnThread) {
    const auto caller = std::this_thread::get_id();
    std::array<std::thread::id, 8> firstSeen{};
    for (std::size_t slices : {3u, 8u, 1u, 2u, 8u}) {
        std::mutex mutex;
        std::vector<int> runs(slices, 0);
        std::vector<std::thread::id> threads(slices);
        RunSlices(slices, [&](std::size_t s) {
            std::lock_guard lock(mutex);
            ++runs[s];
            threads[s] = std::this_thread::get_id();
        });
        for (std::size_t s = 0; s < slices; ++s) {
            EXPECT_EQ(runs[s], 1) << s << " of " << slices;
            if (s == 0) {
                EXPECT_EQ(threads[s], caller);
                continue;
            }
            EXPECT_NE(threads[s], caller);
            if (firstSeen[s] == std::thread::id{}) firstSeen[s] = threads[s];
            EXPECT_EQ(threads[s], firstSeen[s]) << "slice " << s;
        }
    }
}

TEST(Slices, ACallerWhoseSliceThrowsWaitsForTheHelpers) {
    std::atomic<int> helpersDone = 0;
    EXPECT_THROW(RunSlices(4,
                           [&](std::size_t s) {
                               if (s == 0) throw std::runtime_error("slice 0");
                               std::this_thread::sleep_for(std::chrono::milliseconds(20));
                               ++helpersDone;
                           }),
                 std::runtime_error);
    EXPECT_EQ(helpersDone, 3);
}

TEST(Slices, PassesFromSeveralThreadsTakeTurns) {
    std::atomic<int> total = 0;
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int pass = 0; pass < 50; ++pass) RunSlices(3, [&](std::size_t) { ++total; });
        });
    for (auto& t : callers) t.join();
    EXPECT_EQ(total, 4 * 50 * 3);
}

// A save encoded off the frame runs its passes on a crew of its own: a frame's pass that
// is under way does not hold it up, nor the other way round.
TEST(Slices, TheAsideCrewDoesNotWaitForTheFramesPass) {
    std::promise<void> frameStarted, asideDone;
    std::shared_future<void> asideDoneSeen = asideDone.get_future().share();
    std::thread frame([&] {
        RunSlices(2, [&](std::size_t s) {
            if (s == 0) frameStarted.set_value();
            EXPECT_EQ(asideDoneSeen.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        });
    });
    frameStarted.get_future().wait();
    std::atomic<int> asideRuns = 0;
    RunSlices(
        3, [&](std::size_t) { ++asideRuns; }, SliceCrew::Aside);
    EXPECT_EQ(asideRuns, 3);
    asideDone.set_value();
    frame.join();
}

// Helpers told a pass is coming, before they exist, between passes and while one runs,
// still take each slice of every pass once.
TEST(Slices, HelpersToldOfAPassStillTakeEachSliceOnce) {
    ExpectSlices(SliceCrew::Frame);
    std::atomic<int> total = 0;
    std::thread teller([] {
        for (int i = 0; i < 200; ++i) {
            ExpectSlices(SliceCrew::Frame);
            std::this_thread::yield();
        }
    });
    for (int pass = 0; pass < 100; ++pass) {
        RunSlices(4, [&](std::size_t) { ++total; });
        if (pass % 10 == 0) ExpectSlices(SliceCrew::Frame);
    }
    teller.join();
    EXPECT_EQ(total, 4 * 100);
}
