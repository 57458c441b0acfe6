/*
 * Feeds touches and mouse events to buttons and checks which of down, up and click each one
 * reports, and in what order. A test puts input into w.raw, calls w.Step() to run frames, and then
 * compares the words collected in Pressable::heard. A press ties the finger to the object it
 * landed on, so later drags and the release go to that object wherever they happen. The InputWorld
 * is constructed before the buttons, and so outlives the Pressables that refer to its objects.
 */
#include "engine/input/Button2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputWorld.h"
#include "engine/input/BoxCollider2D.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// A 1x1 button at the world origin (screen 270, 480) that writes what it hears.
struct Pressable {
    Button2D* button;
    Lines heard;
    Connection down, click, up;
    explicit Pressable(const char* name = "button", Vec2 at = {}) {
        GameObject& go = GameObject::Create(name);
        go.transform().position(at);
        go.AddComponent<BoxCollider2D>().size = {1, 1};
        button = &go.AddComponent<Button2D>();
        // The listeners capture this, so a Pressable has to stay where it was constructed while
        // they are connected.
        down = button->action.AddListener([this] { heard.push_back("down"); });
        click = button->onClick.AddListener([this] { heard.push_back("click"); });
        up = button->onUp.AddListener([this] { heard.push_back("up"); });
    }
};

constexpr Vec2 kOn{270, 480};
constexpr Vec2 kOff{270, 800};

TEST(Button2D, PressAndReleaseOverItClicks) {
    InputWorld w;
    Pressable p;
    w.raw.TouchDown(0, kOn);
    w.Step();
    EXPECT_EQ(p.heard, (Lines{"down"}));
    // A small move that stays on the button: the release still counts as a click, and up comes
    // before it.
    w.raw.TouchMove(0, {280, 470});
    w.Step(3);
    w.raw.TouchUp(0, {280, 470});
    w.Step();
    EXPECT_EQ(p.heard, (Lines{"down", "up", "click"}));
}

// The release is reported to the pressed button even away from it; only click depends on where it
// happens.
TEST(Button2D, ReleasingElsewhereOnlyLetsGo) {
    InputWorld w;
    Pressable p;
    w.raw.MouseDown(MouseButton::Left, kOn);
    w.Step();
    w.raw.MouseMove(kOff);
    w.Step();
    w.raw.MouseUp(MouseButton::Left, kOff);
    w.Step();
    EXPECT_EQ(p.heard, (Lines{"down", "up"}));
}

// What a finger presses is settled when it goes down, so arriving later and lifting there gives
// nothing.
TEST(Button2D, AFingerThatSlidesOntoItDoesNotPressIt) {
    InputWorld w;
    Pressable p;
    w.raw.TouchDown(0, kOff);
    w.Step();
    w.raw.TouchMove(0, kOn);
    w.Step();
    w.raw.TouchUp(0, kOn);
    w.Step();
    EXPECT_TRUE(p.heard.empty());
}

TEST(Button2D, NotInteractableOrDisabledStaysQuiet) {
    for (bool disable : {false, true}) {
        InputWorld w;
        Pressable p;
        if (disable)
            p.button->enabled(false);
        else
            p.button->interactable = false;
        w.raw.TouchDown(0, kOn);
        w.Step();
        w.raw.TouchUp(0, kOn);
        w.Step();
        EXPECT_TRUE(p.heard.empty()) << (disable ? "disabled" : "not interactable");
    }
}

TEST(Button2D, AFingerThatStartedOverTheInterfaceNeverPressesIt) {
    InputWorld w;
    w.input.hooks.isOverInterface = [](Vec2) { return true; };
    Pressable p;
    bool reported = false;
    // Shows that the touch did arrive and was marked as starting over the interface, so the
    // button's silence is not due to lost input.
    Connection reporting = w.input.fingers.onFingerDown.AddListener(
        [&](const Finger& f) { reported = f.startedOverGui; });
    w.raw.TouchDown(0, kOn);
    w.Step();
    w.raw.TouchUp(0, kOn);
    w.Step();
    EXPECT_TRUE(reported);
    EXPECT_TRUE(p.heard.empty());
}

TEST(Button2D, OnlyTheTopMostOfOverlappingButtonsIsPressed) {
    InputWorld w;
    Pressable back("back");
    // Spans x from -0.2 to 0.8, so both boxes cover the origin where the touch lands. Neither is
    // given a depth, and the one made later is expected to win.
    Pressable front("front", {0.3f, 0});
    w.raw.TouchDown(0, kOn);
    w.Step();
    w.raw.TouchUp(0, kOn);
    w.Step();
    EXPECT_TRUE(back.heard.empty());
    EXPECT_EQ(front.heard, (Lines{"down", "up", "click"}));
}

TEST(Button2D, EachFingerBelongsToWhatItPressed) {
    InputWorld w;
    Pressable left("left", {-1.5f, 0});
    Pressable right("right", {1.5f, 0});
    w.raw.TouchDown(0, InputWorld::ScreenOf({-1.5f, 0}));
    w.raw.TouchDown(1, InputWorld::ScreenOf({1.5f, 0}));
    w.Step();
    // Finger 0 still belongs to left, which hears up but no click. Right is held by finger 1 and
    // hears nothing of this release.
    w.raw.TouchUp(0, InputWorld::ScreenOf({1.5f, 0}));  // lifted over the other button
    w.Step();
    EXPECT_EQ(left.heard, (Lines{"down", "up"}));
    EXPECT_EQ(right.heard, (Lines{"down"}));
}

TEST(Button2D, DestroyedWhilePressedIsForgotten) {
    InputWorld w;
    Pressable p;
    // Destroys the object from inside its own down event. From then on p.button must not be used,
    // so the test reads only p.heard.
    Connection destroying = p.button->action.AddListener([&] { Destroy(&p.button->gameObject()); });
    w.raw.TouchDown(0, kOn);
    w.Step();
    w.Step();
    w.raw.TouchUp(0, kOn);
    w.Step();
    EXPECT_EQ(p.heard, (Lines{"down"}));
}

// Reports the drags of the finger bound to its object.
class DragCounter : public Component, public PointerTarget {
public:
    int drags = 0;
    void OnPointerDrag(const Finger&) override { ++drags; }
};

TEST(Button2D, TheBoundObjectHearsDragEveryFrameBetweenDownAndUp) {
    InputWorld w;
    Pressable p;
    // Sits on the same object as the button, since the finger is bound to the object and not to
    // one component.
    auto& counter = p.button->gameObject().AddComponent<DragCounter>();
    w.raw.TouchDown(0, kOn);
    w.Step();
    w.raw.TouchMove(0, kOff);  // off the object: still its finger
    w.Step(4);
    w.raw.TouchUp(0, kOff);
    w.Step();
    // Six frames run in all, but those of the press and the release are not drags.
    EXPECT_EQ(counter.drags, 4);
}

}  // namespace
