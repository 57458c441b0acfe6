/*
 * Drives the finger layer through whole engine frames and compares what it reports with expected
 * values. Raw touch, mouse, wheel and modifier events are fed first, and Step then turns them into
 * fingers, so a check holds for the frame just stepped. Journal collects the global notifications
 * where their order matters. Positions are screen pixels with y growing downwards on a 540x960
 * area, whose centre (270, 480) is the default point for mirroring the mouse finger.
 */
#include "engine/input/Fingers.h"

#include <gtest/gtest.h>

#include "engine/input/Gesture.h"

#include <string>
#include <vector>

#include "InputWorld.h"

using namespace engine;

namespace {

// Records the global finger notifications as "down 3", "up 3", "tap 3".
struct Journal {
    std::vector<std::string> lines;
    // Declared after `lines`, so the listeners are connected once the vector exists and the
    // connections are destroyed before it.
    Connection down, up, tap;
    // The listeners capture `this`, so a Journal has to stay where it was built; a copied or moved
    // one would leave them writing to the old object.
    explicit Journal(Fingers& f)
        : down(f.onFingerDown.AddListener([this](const Finger& x) { Note("down", x); })),
          up(f.onFingerUp.AddListener([this](const Finger& x) { Note("up", x); })),
          tap(f.onFingerTap.AddListener([this](const Finger& x) { Note("tap", x); })) {}
    void Note(const char* what, const Finger& f) {
        lines.push_back(std::string(what) + " " + std::to_string(f.index));
    }
};

using Lines = std::vector<std::string>;

// Five cases separate a tap from a hold, a drag and a cancel. At 60 frames a second, 30 held
// frames are half a second.
TEST(Fingers, TapIsAShortLiftWithLittleMovement) {
    struct Case {
        const char* name;
        int heldFrames;  // frames between the down and the up
        Vec2 travel;
        bool cancel;
        bool tap;
    };
    const Case cases[] = {
        {"quick", 1, {}, false, true},
        {"quick with a wobble", 3, {4, 3}, false, true},
        {"held half a second", 30, {}, false, false},
        {"dragged", 3, {60, 0}, false, false},
        {"taken away", 1, {}, true, false},
    };
    for (const Case& c : cases) {
        InputWorld w;
        Journal j(w.input.fingers);
        w.raw.TouchDown(4, {100, 100});
        w.Step();
        // The move goes in after the frame that showed the down, so it counts as travel instead of
        // changing the starting point.
        if (c.travel != Vec2{}) w.raw.TouchMove(4, Vec2{100, 100} + c.travel);
        // The step after the down already counts as one held frame. With heldFrames 1 this is
        // Step(0), which runs no frame, and the up arrives in the very next one.
        w.Step(c.heldFrames - 1);
        // Because the up returns to the start, the 60 pixel drag has no net displacement. It is
        // refused as a tap only if travel along the way is remembered.
        if (c.cancel)
            w.raw.TouchCancel(4);
        else
            w.raw.TouchUp(4, Vec2{100, 100});  // back where it began
        w.Step();
        Lines expected = c.tap ? Lines{"down 4", "up 4", "tap 4"} : Lines{"down 4", "up 4"};
        EXPECT_EQ(j.lines, expected) << c.name;
        // A lifted finger stays listed during the frame that reports its up, so the list is
        // checked one frame later.
        w.Step();
        EXPECT_TRUE(w.input.fingers.all().empty()) << c.name;
    }
}

TEST(Fingers, DownAndUpInOneFrameStillTaps) {
    InputWorld w;
    Journal j(w.input.fingers);
    w.raw.TouchDown(1, {100, 100});
    w.raw.TouchUp(1, {100, 100});
    // One frame shows only one change of a touch: the down now, while the up waits for the next
    // step and brings the tap with it.
    w.Step();
    EXPECT_EQ(j.lines, (Lines{"down 1"}));
    w.Step();
    EXPECT_EQ(j.lines, (Lines{"down 1", "up 1", "tap 1"}));
}

// A second down with the same index means the up was lost. The old press is closed first, without
// a tap, and the new one starts a frame later with its own position and an age of zero.
TEST(Fingers, RepeatedDownIsUpThenDown) {
    InputWorld w;
    Journal j(w.input.fingers);
    w.raw.TouchDown(2, {100, 100});
    w.Step(20);
    w.raw.TouchDown(2, {300, 300});
    w.Step();
    EXPECT_EQ(j.lines, (Lines{"down 2", "up 2"}));
    w.Step();
    EXPECT_EQ(j.lines, (Lines{"down 2", "up 2", "down 2"}));
    const Finger* f = w.input.fingers.Find(2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->screenPosition, (Vec2{300, 300}));
    EXPECT_FLOAT_EQ(f->age, 0);
}

TEST(Fingers, AgeDeltaAndStartAreTracked) {
    InputWorld w;
    w.raw.TouchDown(0, {100, 100});
    w.Step();
    w.raw.TouchMove(0, {110, 95});
    w.Step();
    const Finger* f = w.input.fingers.Find(0);
    ASSERT_TRUE(f);
    // Moving from (100, 100) to (110, 95) gives (10, -5); the negative y is movement up the
    // screen.
    EXPECT_EQ(f->ScreenDelta(), (Vec2{10, -5}));
    EXPECT_EQ(f->startScreenPosition, (Vec2{100, 100}));
    // Age is zero in the frame of the down, so one further step makes it exactly one frame long.
    EXPECT_NEAR(f->age, InputWorld::kDt, 1e-6);
    w.Step();
    EXPECT_EQ(w.input.fingers.Find(0)->ScreenDelta(), (Vec2{}));
}

TEST(Fingers, StartedOverGuiIsAskedAtTheDownOnly) {
    InputWorld w;
    // The interface covers the top half of the screen.
    w.input.hooks.isOverInterface = [](Vec2 s) { return s.y < 480; };
    w.raw.TouchDown(0, {100, 100});
    w.raw.TouchDown(1, {100, 800});
    w.Step();
    // Finger 0 leaves the interface half here, yet keeps the flag it got at the down. Asking again
    // on each move would let a press on a button turn into a scene gesture.
    w.raw.TouchMove(0, {100, 800});
    w.Step();
    EXPECT_TRUE(w.input.fingers.Find(0)->startedOverGui);
    EXPECT_FALSE(w.input.fingers.Find(1)->startedOverGui);
    auto loose = w.input.fingers.Get({.ignoreStartedOverGui = false});
    auto strict = w.input.fingers.Get({.ignoreStartedOverGui = true});
    EXPECT_EQ(loose.size(), 2u);
    ASSERT_EQ(strict.size(), 1u);
    EXPECT_EQ(strict[0]->index, 1);
    // The count is taken after filtering. The default filter drops finger 0, leaving one of the
    // two required, and the result is then empty instead of a partial list.
    EXPECT_TRUE(w.input.fingers.Get({.requiredFingerCount = 2}).empty());
}

// On a phone the left button makes no finger at all. Elsewhere the finger is still found in the
// frame of its up, with that frame's movement of 20 pixels in its delta.
TEST(Fingers, LeftMouseButtonIsAFingerOffPhones) {
    for (bool phone : {false, true}) {
        InputWorld w;
        w.raw.isPhone(phone);
        w.raw.MouseDown(MouseButton::Left, {50, 60});
        w.Step();
        const Finger* f = w.input.fingers.Find(Finger::kMouseFinger);
        EXPECT_EQ(f != nullptr, !phone);
        w.raw.MouseMove({70, 60});
        w.raw.MouseUp(MouseButton::Left, {70, 60});
        w.Step();
        if (!phone) {
            f = w.input.fingers.Find(Finger::kMouseFinger);
            ASSERT_TRUE(f);
            EXPECT_TRUE(f->up);
            EXPECT_EQ(f->ScreenDelta(), (Vec2{20, 0}));
        }
    }
}

TEST(Fingers, MouseStaysOutWhileTouchesAreDown) {
    InputWorld w;
    w.raw.TouchDown(0, {10, 10});
    w.Step();
    w.raw.MouseDown(MouseButton::Left, {50, 60});
    w.Step();
    EXPECT_EQ(w.input.fingers.all().size(), 1u);
}

// With ctrl held, one mouse plays a two-finger gesture: the twin is the mouse position reflected
// through the centre, so 370 becomes 2 * 270 - 370 = 170. Only the twin is marked simulated.
TEST(Fingers, CtrlAddsAFingerMirroredAboutTheScreenCentre) {
    InputWorld w;
    Journal j(w.input.fingers);
    w.raw.Modifiers({.ctrl = true});
    w.raw.MouseDown(MouseButton::Left, {370, 480});
    w.Step();
    const Finger* twin = w.input.fingers.Find(Finger::kMirrorFinger);
    ASSERT_TRUE(twin);
    EXPECT_TRUE(twin->simulated);
    EXPECT_EQ(twin->screenPosition, (Vec2{170, 480}));

    w.raw.MouseMove({270, 380});  // a quarter turn anticlockwise as the player sees it
    w.Step();
    auto all = w.input.fingers.Get({});
    // The twin goes to (270, 580), so the pair turns from level to upright while staying 200
    // pixels apart: a twist of 90 and a scale of 1.
    EXPECT_NEAR(Gesture::TwistDegrees(all), 90, 1e-3);
    EXPECT_NEAR(w.input.fingers.PinchScale(all, {}), 1, 1e-5);
    w.raw.MouseMove({270, 280});  // twice as far from the centre
    w.Step();
    all = w.input.fingers.Get({});
    EXPECT_NEAR(Gesture::TwistDegrees(all), 0, 1e-3);
    // The mouse at 280 and the twin at 680 are 400 pixels apart after 200, hence 2. Their
    // movements are opposite, so the average delta is zero.
    EXPECT_NEAR(w.input.fingers.PinchScale(all, {}), 2, 1e-5);
    EXPECT_EQ(Gesture::ScreenDelta(all), (Vec2{}));

    // Letting go of ctrl lifts only the twin, which has its own up frame before it disappears. The
    // mouse finger stays down throughout.
    w.raw.Modifiers({});
    w.Step();
    EXPECT_TRUE(w.input.fingers.Find(Finger::kMirrorFinger)->up);
    w.Step();
    EXPECT_FALSE(w.input.fingers.Find(Finger::kMirrorFinger));
    EXPECT_TRUE(w.input.fingers.Find(Finger::kMouseFinger));
    EXPECT_EQ(j.lines, (Lines{"down -1", "down -2", "up -2"}));
}

TEST(Fingers, MirrorSharesTheMouseFingersStart) {
    InputWorld w;
    // The interface covers the left half; the mirror lands on the right half.
    w.input.hooks.isOverInterface = [](Vec2 s) { return s.x < 270; };
    w.raw.Modifiers({.ctrl = true});
    w.raw.MouseDown(MouseButton::Left, {100, 480});
    w.Step();
    // The twin lands at (440, 480), outside the interface, but takes the flag from the mouse
    // finger. Otherwise the filter would keep half of a pair.
    EXPECT_TRUE(w.input.fingers.Find(Finger::kMirrorFinger)->startedOverGui);
    EXPECT_TRUE(w.input.fingers.Get({.ignoreStartedOverGui = true}).empty());
}

TEST(Fingers, MirrorCanTurnAboutWhereCtrlWentDown) {
    InputWorld w;
    w.input.fingers.settings.mirrorPivot = Fingers::MirrorPivot::ModifierPoint;
    w.raw.MouseDown(MouseButton::Left, {100, 100});
    w.Step();
    EXPECT_FALSE(w.input.fingers.Find(Finger::kMirrorFinger));
    // Ctrl goes down while the mouse is held at (100, 100), which becomes the pivot. Moving to
    // (150, 120) then puts the twin at (50, 80); about the screen centre it would be at (390,
    // 840).
    w.raw.Modifiers({.ctrl = true});
    w.Step();
    w.raw.MouseMove({150, 120});
    w.Step();
    const Finger* twin = w.input.fingers.Find(Finger::kMirrorFinger);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->screenPosition, (Vec2{50, 80}));
}

TEST(Fingers, WheelPinchesUnlessOverTheInterface) {
    InputWorld w;
    w.input.hooks.isOverInterface = [](Vec2 s) { return s.y < 100; };
    w.raw.MouseMove({200, 500});
    w.raw.Wheel(2);
    w.Step();
    // With no fingers the wheel alone gives the scale, a factor of 1.1 per notch: two notches are
    // 1.1 * 1.1 = 1.21. A frame without wheel input goes back to 1.
    EXPECT_NEAR(w.input.fingers.PinchScale({}, {}), 1.21f, 1e-5);
    w.Step();
    EXPECT_FLOAT_EQ(w.input.fingers.PinchScale({}, {}), 1);
    w.raw.MouseMove({200, 50});
    w.raw.Wheel(-1);
    w.Step();
    // The wheel has no down to remember, so the pointer's present position decides. At y 50 the
    // strict filter ignores the notch and the loose one applies it.
    EXPECT_FLOAT_EQ(w.input.fingers.PinchScale({}, {.ignoreStartedOverGui = true}), 1);
    EXPECT_NEAR(w.input.fingers.PinchScale({}, {.ignoreStartedOverGui = false}), 1 / 1.1f, 1e-5);
}

TEST(Fingers, RealFingersReachTheInterfaceAndTheMirrorDoesNot) {
    InputWorld w;
    std::vector<std::string> seen;
    w.input.hooks.forwardPointer = [&](PointerPhase p, std::int64_t id, Vec2 s) {
        // Indexed by the value of PointerPhase, so the names must stay in the order of that enum.
        const char* names[] = {"Down", "Move", "Up"};
        seen.push_back(std::string(names[static_cast<int>(p)]) + " " + std::to_string(id) + " " +
                       std::to_string(static_cast<int>(s.x)));
    };
    w.raw.Modifiers({.ctrl = true});
    w.raw.MouseDown(MouseButton::Left, {300, 480});
    w.Step();
    w.Step();  // no movement: nothing to tell
    w.raw.MouseMove({310, 480});
    w.Step();
    w.raw.MouseUp(MouseButton::Left, {320, 480});
    w.Step();
    // The up arrives 10 pixels from the last known place, so a move to 320 is told before it. The
    // twin, which starts at 240, does not appear.
    EXPECT_EQ(seen, (Lines{"Down -1 300", "Move -1 310", "Move -1 320", "Up -1 320"}));
}

}  // namespace
