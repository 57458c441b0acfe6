#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/loop/Engine.h"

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
                ran.push_back(i);
            });
        });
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
