/*
 * Tests how raw events become per-frame state. Events are fed between frames and NewFrame makes
 * them visible; queries then describe that frame. When a press and its release come together, the
 * release and whatever follows it for that touch or button wait for the next frame, so that a
 * quick click or touch is not lost.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Reports a touch that is not there as a failure and returns Canceled in its place, so the caller
// goes on without following a null pointer.
TouchPhase PhaseOf(const Input& in, std::int64_t id) {
    const Touch* t = in.FindTouch(id);
    EXPECT_TRUE(t) << "touch " << id << " is missing";
    return t ? t->phase : TouchPhase::Canceled;
}

TEST(Input, TouchGoesThroughItsPhasesOnePerFrame) {
    Input in;
    in.TouchDown(3, {10, 10});
    in.TouchMove(3, {12, 10});
    in.TouchUp(3, {12, 10});  // all in one frame: the up waits
    in.NewFrame();
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Began);
    // The move is folded into the first frame: the touch begins at its latest position, and only
    // the up is held back.
    EXPECT_EQ(in.FindTouch(3)->position, (Vec2{12, 10}));
    in.NewFrame();
    EXPECT_EQ(PhaseOf(in, 3), TouchPhase::Ended);
    // An ended touch is visible for exactly one frame, then removed.
    in.NewFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, MovesThatChangeNothingAreDroppedAndDeltaSums) {
    Input in;
    in.TouchDown(1, {10, 10});
    in.NewFrame();
    in.TouchMove(1, {10, 10});
    in.NewFrame();
    EXPECT_EQ(PhaseOf(in, 1), TouchPhase::Stationary);
    in.TouchMove(1, {13, 10});
    in.TouchMove(1, {15, 8});
    in.NewFrame();
    EXPECT_EQ(PhaseOf(in, 1), TouchPhase::Moved);
    // Both moves of the frame add up: (3, 0) and (2, -2) make (5, -2). A frame without movement
    // sets the delta back to zero.
    EXPECT_EQ(in.FindTouch(1)->delta, (Vec2{5, -2}));
    in.NewFrame();
    EXPECT_EQ(PhaseOf(in, 1), TouchPhase::Stationary);
    EXPECT_EQ(in.FindTouch(1)->delta, (Vec2{}));
}

TEST(Input, RepeatedDownEndsTheFirstTouchThenStartsAgain) {
    Input in;
    in.TouchDown(5, {10, 10});
    in.NewFrame();
    in.TouchDown(5, {50, 50});  // the up in between was lost
    in.TouchMove(5, {52, 50});
    in.NewFrame();
    EXPECT_EQ(PhaseOf(in, 5), TouchPhase::Ended);
    // The old touch ends where it was last seen. Taking (50, 50) here would look like a jump of
    // the finger that never happened.
    EXPECT_EQ(in.FindTouch(5)->position, (Vec2{10, 10}));
    in.NewFrame();
    EXPECT_EQ(PhaseOf(in, 5), TouchPhase::Began);
    // The move fed after the second down waited with it, so the new touch begins at (52, 50).
    EXPECT_EQ(in.FindTouch(5)->position, (Vec2{52, 50}));
}

TEST(Input, StrayEventsOfUnknownTouchesAreIgnored) {
    Input in;
    in.TouchMove(9, {1, 1});
    in.TouchUp(9, {1, 1});
    in.TouchCancel(9);
    in.NewFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // A second frame shows that the stray events were dropped and not merely put off.
    in.NewFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, CancelEndsATouchAsCanceled) {
    Input in;
    in.TouchDown(2, {1, 1});
    in.NewFrame();
    in.TouchCancel(2);
    in.NewFrame();
    EXPECT_EQ(PhaseOf(in, 2), TouchPhase::Canceled);
}

TEST(Input, MouseClickWithinOneFrameIsSeenDownThenUp) {
    Input in;
    in.MouseDown(MouseButton::Left, {20, 30});
    in.MouseUp(MouseButton::Left, {20, 30});
    in.MouseMove({25, 30});  // after the up: waits with it
    in.NewFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(in.GetMouseButton(MouseButton::Left));
    // The later move must not overtake the waiting up, or the press would be seen at (25, 30),
    // where it did not happen.
    EXPECT_EQ(in.mousePosition(), (Vec2{20, 30}));
    in.NewFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(in.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(in.mousePosition(), (Vec2{25, 30}));
    in.NewFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(MouseButton::Left));
}

TEST(Input, RepeatedMouseDownReleasesFirst) {
    Input in;
    in.MouseDown(MouseButton::Right, {0, 0});
    in.NewFrame();
    in.MouseDown(MouseButton::Right, {5, 5});
    in.NewFrame();
    // Only the release shows in this frame. Showing both at once would hide the gap between two
    // presses, so the new down comes a frame later with its position.
    EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(in.GetMouseButtonDown(MouseButton::Right));
    in.NewFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Right));
    EXPECT_EQ(in.mousePosition(), (Vec2{5, 5}));
}

TEST(Input, WheelAndModifiersLastOneFrameAndUntilChanged) {
    Input in;
    in.Wheel(1);
    in.Wheel(0.5f);
    in.Modifiers({.ctrl = true});
    in.NewFrame();
    // Notches within a frame are summed, 1 + 0.5, and cleared by the next one. Modifiers are a
    // state and last until another event changes them.
    EXPECT_FLOAT_EQ(in.wheelDelta(), 1.5f);
    EXPECT_TRUE(in.modifiers().ctrl);
    in.NewFrame();
    EXPECT_FLOAT_EQ(in.wheelDelta(), 0);
    EXPECT_TRUE(in.modifiers().ctrl);
}

}  // namespace
