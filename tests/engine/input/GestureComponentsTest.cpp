/*
 * Checks that finger movement reaches the transforms of objects carrying the drag, pinch and twist
 * components. Each test builds its InputWorld before its objects, presses in one frame and moves
 * in a later one, since a gesture is the change between frames. The world maps 100 pixels to one
 * unit with y up, so expected positions are pixel deltas divided by 100 with y negated.
 */
#include <gtest/gtest.h>

#include "InputWorld.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/DragTranslate.h"
#include "engine/input/PinchScale.h"
#include "engine/input/TwistRotate.h"

using namespace engine;

namespace {

struct Gestured {
    GameObject* object;
    DragTranslate* drag;
    PinchScale* pinch;
    TwistRotate* twist;
};

// Gives one object all three components with the same filter and the same enabled state. Depth 3
// lets the tests see that gestures in the plane leave z alone.
Gestured MakeGestured(const char* name, bool enabled, FingerFilter use = {}) {
    GameObject& go = GameObject::Create(name);
    go.transform().position({0, 0, 3});
    Gestured g{&go, &go.AddComponent<DragTranslate>(), &go.AddComponent<PinchScale>(),
               &go.AddComponent<TwistRotate>()};
    g.drag->use = g.pinch->use = g.twist->use = use;
    g.drag->enabled(enabled);
    g.pinch->enabled(enabled);
    g.twist->enabled(enabled);
    return g;
}

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    // Compared per axis with a tolerance, because scaling and rotation go through floating-point
    // trigonometry.
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST(GestureComponents, TwoFingersMoveScaleAndTurnOnlyEnabledObjects) {
    InputWorld w;
    Gestured on = MakeGestured("on", true);
    Gestured off = MakeGestured("off", false);
    w.raw.TouchDown(0, {170, 480});
    w.raw.TouchDown(1, {370, 480});
    w.Step();
    // The pair turns a quarter anticlockwise, spreads to twice its width and its centre
    // moves 50 pixels right.
    w.raw.TouchMove(0, {320, 680});
    // The line from finger 0 to finger 1 goes from (200, 0) to (0, -400): twice as long and turned
    // by 90 degrees. The centre goes from (270, 480) to (320, 480), which is half a world unit.
    w.raw.TouchMove(1, {320, 280});
    w.Step();

    ExpectNear(on.object->transform().position(), {0.5f, 0, 3}, "moved");
    ExpectNear(on.object->transform().localScale(), {2, 2, 1}, "scaled");
    EXPECT_NEAR(on.object->transform().localEulerAngles().z, 90, 1e-3);

    // The disabled object lives in the same world and sees the same fingers, so any change here
    // would mean that `enabled` is not respected.
    ExpectNear(off.object->transform().position(), {0, 0, 3}, "disabled stays");
    ExpectNear(off.object->transform().localScale(), {1, 1, 1}, "disabled keeps its size");
    EXPECT_NEAR(off.object->transform().localEulerAngles().z, 0, 1e-3);
}

TEST(GestureComponents, DragFollowsTheFingerInWorldSpaceUnderAParent) {
    InputWorld w;
    GameObject& parent = GameObject::Create("parent");
    parent.transform().localScale({2, 2, 1});
    parent.transform().localEulerAngles({0, 0, 90});
    Gestured g = MakeGestured("child", true);
    g.object->transform().SetParent(&parent.transform());
    // Set after SetParent and in world space, so the child starts at (1, 1) whatever the parent's
    // scale and turn.
    g.object->transform().position({1, 1, 0});
    w.raw.TouchDown(0, {100, 100});
    w.Step();
    w.raw.TouchMove(0, {150, 300});
    w.Step();
    // The finger moves (50, 200) pixels, or (0.5, -2) units. Applied as a local offset it would be
    // doubled and turned by the parent, ending at (5, 2) instead of (1.5, -1).
    ExpectNear(g.object->transform().position(), {1.5f, -1, 0}, "world delta");
}

TEST(GestureComponents, RequiredFingerCountAndGuiFilter) {
    InputWorld w;
    w.input.hooks.isOverInterface = [](Vec2 s) { return s.y < 100; };
    Gestured two = MakeGestured("two", true, {.requiredFingerCount = 2});
    Gestured any = MakeGestured("any", true);
    w.raw.TouchDown(0, {100, 50});  // over the interface
    w.raw.TouchDown(1, {100, 500});
    w.Step();
    w.raw.TouchMove(0, {200, 50});
    w.raw.TouchMove(1, {200, 500});
    w.Step();
    // `two` ignores the interface finger, so it sees one finger of the two it needs.
    ExpectNear(two.object->transform().position(), {0, 0, 3}, "needs two");
    // The finger on the scene moved 100 pixels, one unit; without a required count a single finger
    // is enough.
    ExpectNear(any.object->transform().position(), {1, 0, 3}, "one finger counts");
}

TEST(GestureComponents, DragCanRequireTheFingerToStartOnTheObject) {
    InputWorld w;
    Gestured g = MakeGestured("item", true, {.requireStartedOnObject = true});
    // The 1x1 box around the origin covers x 220 to 320 and y 430 to 530 on screen, which decides
    // which of the two downs below grabs the item.
    g.object->AddComponent<BoxCollider2D>().size = {1, 1};
    w.raw.TouchDown(0, {500, 900});  // off the item
    w.Step();
    w.raw.TouchMove(0, {600, 900});
    w.Step();
    ExpectNear(g.object->transform().position(), {0, 0, 3}, "missed");
    // The first finger is lifted so that the second press is judged alone. The item has not moved,
    // so it is still under (270, 480).
    w.raw.TouchUp(0, {600, 900});
    w.raw.TouchDown(1, {270, 480});  // on the item
    w.Step();
    w.raw.TouchMove(1, {370, 480});
    w.Step();
    ExpectNear(g.object->transform().position(), {1, 0, 3}, "grabbed");
}

TEST(GestureComponents, MouseWithCtrlPinchesAndTwists) {
    InputWorld w;
    Gestured g = MakeGestured("item", true);
    w.raw.Modifiers({.ctrl = true});
    w.raw.MouseDown(MouseButton::Left, {370, 480});
    w.Step();
    // The twin goes from (170, 480) to (270, 680), opposite the mouse, so the single move scales
    // and turns while the centre stays put.
    w.raw.MouseMove({270, 280});  // a quarter turn, twice as far from the centre
    w.Step();
    ExpectNear(g.object->transform().localScale(), {2, 2, 1}, "pinched");
    EXPECT_NEAR(g.object->transform().localEulerAngles().z, 90, 1e-3);
    ExpectNear(g.object->transform().position(), {0, 0, 3}, "the pair's centre stays");
}

TEST(GestureComponents, MousePinchWorksOnTheObjectTheMouseGrabbed) {
    InputWorld w;
    Gestured g = MakeGestured("item", true, {.requireStartedOnObject = true});
    g.object->AddComponent<BoxCollider2D>().size = {3, 3};
    w.raw.Modifiers({.ctrl = true});
    w.raw.MouseDown(MouseButton::Left, {370, 480});  // on the item; the twin at 170
    w.Step();
    // The mouse ends at 470 and the twin at 70, both outside the box's 120 to 420. The pinch still
    // counts because the grab is decided at the down; the distance grows from 200 to 400.
    w.raw.MouseMove({470, 480});
    w.Step();
    ExpectNear(g.object->transform().localScale(), {2, 2, 1}, "pinched by mouse and twin");
}

TEST(GestureComponents, WheelScalesWithinTheClampAndKeepsAFlip) {
    InputWorld w;
    Gestured g = MakeGestured("item", true);
    g.pinch->clamp = true;
    g.pinch->minScale = 0.5f;
    g.pinch->maxScale = 1.5f;
    // A negative x is a mirrored picture. Scaling and clamping have to work on the size and leave
    // the sign as it is.
    g.object->transform().localScale({-1, 1, 1});
    w.raw.Wheel(1);
    w.Step();
    ExpectNear(g.object->transform().localScale(), {-1.1f, 1.1f, 1}, "one step");
    // Ten notches from 1.1 would reach about 2.85, so the upper limit of 1.5 applies.
    w.raw.Wheel(10);
    w.Step();
    ExpectNear(g.object->transform().localScale(), {-1.5f, 1.5f, 1}, "clamped up");
    // Forty notches down shrink 1.5 to about 0.03, so the lower limit of 0.5 applies. The scale
    // approaches zero but x stays negative.
    w.raw.Wheel(-40);
    w.Step();
    ExpectNear(g.object->transform().localScale(), {-0.5f, 0.5f, 1}, "clamped down");
}

}  // namespace
