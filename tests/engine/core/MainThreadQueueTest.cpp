/*
 * Checks that work handed over through the engine's queue or PostToMainThread runs inside a later
 * Step, on the thread that calls it, and that a post with no engine is dropped with an error.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/services/MainThreadPost.h"

using namespace engine;

TEST(MainThreadQueue, ActionsFromOtherThreadsRunOnTheMainThreadNextFrame) {
    Engine e;
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&e, &ran, mainThread, i] {
            e.mainThread().Enqueue([&ran, mainThread, i] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                // Needs no lock: the actions run one after another inside Step, on the thread that
                // reads `ran`.
                ran.push_back(i);
            });
        });
    // Joining first ensures all four actions are queued. Their order is open, so only the count is
    // checked.
    for (auto& w : workers) w.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the next frame";
    e.Step(0.1f);
    EXPECT_EQ(ran.size(), 4u);

    // An action that queues another leaves it for the frame after.
    e.mainThread().Enqueue([&] { e.mainThread().Enqueue([&] { ran.push_back(99); }); });
    e.Step(0.1f);
    EXPECT_EQ(ran.size(), 4u);
    e.Step(0.1f);
    EXPECT_EQ(ran.back(), 99);
}

TEST(MainThreadQueue, APostRunsNextFrameAndIsRefusedWithNoEngine) {
    LogCapture logs;
    int ran = 0;
    {
        Engine e;
        PostToMainThread([&] { ++ran; });
        EXPECT_EQ(ran, 0) << "never inside the call that posted";
        e.Step(0.1f);
        EXPECT_EQ(ran, 1);
    }
    // The engine is gone, so the action is discarded.
    PostToMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(logs.Containing("[MainThread] no engine is running", LogLevel::Error).size(), 1u);
}
