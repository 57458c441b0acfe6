/*
 * Checks when delayed calls run, repeat and stop, by stepping a world 0.1 s at a time and counting
 * the calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/util/TimerManager.h"
#include "support/HeadlessWorld.h"

using namespace game;

TEST(TimerManager, DelayCallTimings) {
    HeadlessWorld w(0.1f);
    int never = 0, zero = 0, once = 0, repeat = 0;
    // A negative delay means that the call is not made at all.
    TimerManager::DelayCall(-1, [&] { ++never; });
    TimerManager::DelayCall(0, [&] { ++zero; });
    TimerManager::DelayCall(0.3f, [&] { ++once; });
    auto r = TimerManager::DelayCall(
        0.2f, [&] { ++repeat; }, true);
    w.Step();
    EXPECT_EQ(zero, 0) << "asked between frames: the end of the first frame, then one more";
    w.Step();
    EXPECT_EQ(zero, 1);
    w.Step();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 1);
    // Seven frames have now passed, and the 0.2 s repeat ran on the second, fourth and sixth.
    w.Step(4);
    EXPECT_EQ(repeat, 3);
    TimerManager::StopDelayCall(r);
    w.Step(10);
    EXPECT_EQ(repeat, 3);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(never, 0);
}

TEST(TimerManager, RunsOnRealTimeWhileTheGameIsPaused) {
    HeadlessWorld w(0.1f);
    int calls = 0;
    // Game time stands still, yet five frames add up to the 0.5 s of the delay.
    engine::Time::timeScale(0);
    TimerManager::DelayCall(0.5f, [&] { ++calls; });
    w.Step(5);
    EXPECT_EQ(calls, 1);
}

TEST(TimerManager, ACallThatStopsItselfIsSafe) {
    HeadlessWorld w(0.1f);
    int calls = 0;
    // Declared ahead of the call so that the lambda can refer to it; it is filled before the
    // lambda first runs.
    engine::RoutineHandle h;
    h = TimerManager::DelayCall(
        0.1f,
        [&] {
            ++calls;
            TimerManager::StopDelayCall(h);
        },
        true);
    w.Step(5);
    EXPECT_EQ(calls, 1);
}
