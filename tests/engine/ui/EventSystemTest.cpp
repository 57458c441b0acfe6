/*
 * Drives the event system with made-up pointer positions and checks which element is hit and how
 * buttons, toggles and sliders react. A test builds elements on a canvas of fixed size, lays them
 * out, then raycasts or sends pointer down, move, up and hover calls directly, so no real input is
 * needed. Layout has to come before the pointer calls, because the screen points are worked out
 * from the laid-out rectangles.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/UiBuild.h"

using namespace engine;

namespace {

// A 1080x1920 overlay canvas with an event system. Screen y runs down, canvas y up:
// an element at canvas (x, y) from the centre is at screen (540 + x, 960 - y).
struct UiWorld {
    // Must stay the first member: members are initialised in order, so the engine exists before
    // the canvas and event system are created, and it is destroyed last.
    Engine engine;
    Canvas& canvas = uibuild::OverlayCanvas();
    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();

    Image& Box(const char* name, Transform* parent, Vec2 size, Vec2 at = {}) {
        return uibuild::Ui(name, parent ? parent : &canvas.transform(), size, at)
            .gameObject()
            .AddComponent<Image>();
    }
    // Lays out this canvas only; a test that adds a second canvas has to update that one itself.
    void Layout() { canvas.UpdateLayout({1080, 1920}); }
    void Click(Vec2 down, Vec2 up) {
        events.PointerDown(0, down);
        events.PointerUp(0, up);
    }
};

constexpr Vec2 kCentre{540, 960};

}  // namespace

TEST(EventSystem, HitsTheTopMostRaycastTarget) {
    UiWorld w;
    Image& under = w.Box("Under", nullptr, {400, 400});
    Image& over = w.Box("Over", nullptr, {200, 200});
    w.Layout();
    EXPECT_EQ(w.events.Raycast(kCentre), &over.gameObject()) << "the later sibling is on top";
    // 150 px right of the centre is outside the 100 px half-width of the upper box but inside the
    // 200 px half-width of the lower one.
    EXPECT_EQ(w.events.Raycast({540 + 150, 960}), &under.gameObject());
    EXPECT_EQ(w.events.Raycast({10, 10}), nullptr);
    EXPECT_TRUE(w.events.IsPointerOverGameObject(kCentre));
    EXPECT_FALSE(w.events.IsPointerOverGameObject(Vec2{10, 10})) << "empty space";

    over.raycastTarget = false;
    EXPECT_EQ(w.events.Raycast(kCentre), &under.gameObject()) << "not a raycast target";
    over.raycastTarget = true;
    auto& group = over.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(w.events.Raycast(kCentre), &under.gameObject()) << "its group lets clicks through";
    group.blocksRaycasts = true;
    over.gameObject().SetActive(false);
    EXPECT_EQ(w.events.Raycast(kCentre), &under.gameObject()) << "inactive";

    // A canvas with a higher order is drawn later, so it is on top even if it came first.
    auto& front = uibuild::OverlayCanvas("Front", 5);
    front.transform().SetAsFirstSibling();
    Image& popup = w.Box("Popup", &front.transform(), {100, 100});
    front.UpdateLayout({1080, 1920});
    EXPECT_EQ(w.events.Raycast(kCentre), &popup.gameObject());
}

// The element at canvas (0, 400) is at screen (540, 560). A click needs down and up on the same
// button but not at the same point: an up 5 px away is still inside the 200x100 button and counts.
TEST(EventSystem, ClicksWhenDownAndUpLandOnTheSameButton) {
    UiWorld w;
    Image& img = w.Box("Button", nullptr, {200, 100});
    auto& button = img.gameObject().AddComponent<Button>();
    w.Box("Elsewhere", nullptr, {100, 100}, {0, 400});
    int clicks = 0;
    Connection counting = button.onClick.AddListener([&] { ++clicks; });
    w.Layout();

    w.Click(kCentre, kCentre + Vec2{5, 5});
    EXPECT_EQ(clicks, 1);
    w.Click(kCentre, {540, 560});
    EXPECT_EQ(clicks, 1) << "up on another element";
    w.Click({540, 560}, kCentre);
    EXPECT_EQ(clicks, 1) << "down on another element";
    w.Click(kCentre, {5, 5});
    EXPECT_EQ(clicks, 1) << "up on empty space";

    // Pressed tint while down, none after.
    w.events.PointerDown(0, kCentre);
    EXPECT_EQ(img.stateTint(), button.pressedColor);
    // The argument is the id of the pointer held down, not a position.
    EXPECT_TRUE(w.events.IsPointerOverGameObject(0));
    w.events.PointerUp(0, kCentre);
    EXPECT_EQ(img.stateTint(), button.normalColor);
    EXPECT_EQ(clicks, 2);

    // A second down without an up is a lost up: no click for the first, one for the second.
    w.events.PointerDown(0, kCentre);
    w.events.PointerDown(0, kCentre);
    w.events.PointerUp(0, kCentre);
    EXPECT_EQ(clicks, 3);

    // Locked by a group: still hit, never clicked.
    img.gameObject().AddComponent<CanvasGroup>().interactable = false;
    w.Click(kCentre, kCentre);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(w.events.IsPointerOverGameObject(kCentre));
}

TEST(EventSystem, TogglesFlipAndSlidersFollowTheDrag) {
    UiWorld w;
    auto& toggle =
        w.Box("Toggle", nullptr, {100, 100}, {0, 500}).gameObject().AddComponent<Toggle>();
    Image& check = w.Box("Check", &toggle.transform(), {50, 50});
    toggle.graphic = Ref<Graphic>(check);
    std::vector<bool> heard;
    Connection hearing = toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    auto& sliderRt = uibuild::Ui("Slider", &w.canvas.transform(), {400, 40});
    auto& slider = sliderRt.gameObject().AddComponent<Slider>();
    auto& handleArea = uibuild::Ui("HandleArea", &sliderRt);
    handleArea.anchorMin = {0, 0};
    handleArea.anchorMax = {1, 1};
    handleArea.sizeDelta = {};
    auto& handle = w.Box("Handle", &handleArea, {40, 40});
    // Made after the handle area but moved behind it, so that the handle stays on top of the
    // track.
    w.Box("Track", &sliderRt, {400, 40}).transform().SetAsFirstSibling();
    slider.handleRect = Ref<RectTransform>(dynamic_cast<RectTransform*>(&handle.transform()));
    slider.maxValue = 10;
    float last = -1;
    Connection keeping = slider.onValueChanged.AddListener([&](float v) { last = v; });
    w.engine.Step(0.016f);
    w.Layout();
    EXPECT_FALSE(check.enabled()) << "the check shows only when on";

    w.Click({540, 460}, {540, 460});
    EXPECT_TRUE(toggle.isOn);
    EXPECT_TRUE(check.enabled());
    // The check is now visible and lies over the toggle, so this press lands on the child and must
    // still flip its parent.
    w.Click({540, 460}, {540, 460});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // Down at the track's quarter sets the value; a drag follows to three quarters.
    w.events.PointerDown(3, {440, 960});
    // The 400 px slider is centred on x 540 and spans 340 to 740. A press at 440 is 100 / 400 of
    // the way, which is 2.5 of 10; a drag to 640 is 300 / 400, which is 7.5.
    EXPECT_NEAR(slider.value, 2.5f, 1e-3);
    w.events.PointerMove(3, {500, 960});
    w.events.PointerMove(3, {640, 960});
    EXPECT_NEAR(slider.value, 7.5f, 1e-3);
    w.events.PointerMove(3, {2000, 960});
    EXPECT_EQ(slider.value, 10) << "clamped to the maximum";
    w.events.PointerUp(3, {2000, 960});
    EXPECT_EQ(last, 10);
    w.engine.Step(0.016f);
    // The anchor is the value as a fraction of the range, so 10 of 10 gives 1.
    EXPECT_EQ(handle.rectTransform()->anchorMin.x, 1) << "the handle sits at the value";
}

// Sweeps a grid of points and compares each raycast with a separate containment test. The hand is
// rotated inside an arm that is scaled unevenly, so it is drawn sheared as well as mirrored, and a
// hit test that only handled position, angle and size would miss its edges.
TEST(EventSystem, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
    UiWorld w;
    Image& arm = w.Box("Arm", nullptr, {300, 60}, {100, 50});
    arm.transform().localEulerAngles({0, 0, 30});
    arm.transform().localScale({1.5f, 0.8f, 1});
    Image& hand = w.Box("Hand", &arm.transform(), {80, 40}, {120, 0});
    hand.transform().localEulerAngles({0, 0, -75});
    hand.transform().localScale({-1, 2, 1});  // mirrored
    w.Layout();
    // Where each element is drawn, from its own world matrix.
    auto drawnAt = [](const Image& img, Vec2 screen) {
        Vec2 local;
        auto& rt = *img.rectTransform();
        return Canvas::ScreenToLocal(rt, screen, local) && rt.rect().Contains(local);
    };
    int hands = 0, arms = 0;
    for (float y = 600; y <= 1100; y += 7)
        for (float x = 350; x <= 1000; x += 7) {
            Vec2 p{x, y};
            // The hand is tested first because a child is drawn over its parent, so it wins where
            // the two overlap.
            GameObject* expected = drawnAt(hand, p)  ? &hand.gameObject()
                                   : drawnAt(arm, p) ? &arm.gameObject()
                                                     : nullptr;
            hands += expected == &hand.gameObject();
            arms += expected == &arm.gameObject();
            ASSERT_EQ(w.events.Raycast(p), expected) << "at " << x << ", " << y;
        }
    // Guards against a sweep that misses the elements: if each expected result were null, the loop
    // would prove nothing about them.
    EXPECT_GT(hands, 20);
    EXPECT_GT(arms, 20);
}

// Hover at an unchanged position must not look for a new target, even though a button has since
// appeared there. A move of 1 px is enough to find it.
TEST(EventSystem, TheRestingMouseIsLookedUnderAgainOnlyOnceItMoves) {
    UiWorld w;
    Image& image = w.Box("Button", nullptr, {200, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    image.gameObject().SetActive(false);
    w.Layout();
    w.events.Hover(kCentre);
    EXPECT_FALSE(button.isHovered());
    image.gameObject().SetActive(true);  // a button appears under the resting mouse
    w.Layout();
    w.events.Hover(kCentre);
    EXPECT_FALSE(button.isHovered()) << "the mouse has not moved";
    w.events.Hover(kCentre + Vec2{1, 0});
    EXPECT_TRUE(button.isHovered());
}
