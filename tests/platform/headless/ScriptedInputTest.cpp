/*
 * Feeds a scripted swipe and a short press into the engine's raw input frame by frame, and checks
 * the finger positions and the tap count that come out.
 */
#include "platform/headless/ScriptedInput.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

TEST(ScriptedInput, FeedsEachFrameWhatIsScriptedForIt) {
    Engine e;
    platform::ScriptedInput script;
    script.Swipe(2, 4, 0, {100, 100}, {300, 100}).Down(3, 1, {50, 50}).Up(4, 1, {50, 50});
    EXPECT_EQ(script.lastFrame(), 6);
    std::vector<float> xs;
    int taps = 0;
    Connection counting = e.input().fingers.onFingerTap.AddListener([&](const Finger&) { ++taps; });
    for (std::int64_t frame = 1; frame <= script.lastFrame(); ++frame) {
        script.Feed(e.input().raw, frame);
        e.Step(1.f / 60);
        const Finger* f = e.input().fingers.Find(0);
        xs.push_back(f ? f->screenPosition.x : -1);
    }
    // Frame 1 has no finger, hence -1; from frame 2 the swipe moves (300 - 100) / 4 = 50 a frame
    // and reaches its end on frame 6.
    EXPECT_EQ(xs, (std::vector<float>{-1, 100, 150, 200, 250, 300}));
    EXPECT_EQ(taps, 1);  // the short press of finger 1; the swipe travelled
}

}  // namespace
