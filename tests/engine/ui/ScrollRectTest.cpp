/*
 * Drives a ScrollRect with presses, moves, wheel turns and frames, and checks where its content
 * comes to rest. ScrollWorld builds the shared scene and lays it out once, so each test starts
 * with known sizes. Input goes through the EventSystem, and the result is mostly read from the
 * content's anchored y, which is 0 with the top in view and 800 at the bottom end.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "support/UiBuild.h"

using namespace engine;

namespace {

// A 400x400 view in the middle of a 1080x1920 canvas over a 400x1200 column of content
// pinned to its top; the content can move up by 800 at most.
struct ScrollWorld {
    // Members are initialised in the order declared, so the engine comes first and the view before
    // the scroll rect and content that are built on it. Keep that order when adding members.
    Engine engine;
    Canvas& canvas = uibuild::OverlayCanvas();
    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    RectTransform& view = uibuild::Ui("View", &canvas.transform(), {400, 400});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = uibuild::Ui("Content", &view, {0, 1200});
    Button* button = nullptr;

    explicit ScrollWorld(MovementType type) {
        view.gameObject().AddComponent<Image>();
        // Anchored to the parent's full top edge with the pivot on top: a width of 0 in sizeDelta
        // means as wide as the view, and anchored y is how far the content has moved up.
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        auto& b = uibuild::Ui("Button", &content, {200, 100}, {0, -200});
        b.gameObject().AddComponent<Image>();
        button = &b.gameObject().AddComponent<Button>();
        scroll.content = Ref<RectTransform>(content);
        scroll.horizontal = false;
        scroll.movementType = type;
        Frame();
    }
    void Frame() {
        // The engine steps first and the layout follows, so positions set during the step are laid
        // out within the same frame.
        engine.Step(1.f / 60);
        canvas.UpdateLayout({1080, 1920});
    }
    // Drags from the view's centre `pixels` up the screen, one step per frame.
    void DragUp(float pixels, int frames) {
        events.PointerDown(0, {540, 960});
        // Screen y runs down, so moving up subtracts. 300 pixels in 10 frames gives 930, 900 and
        // so on to 660; counting from 1 makes the last move reach the full distance, where the
        // release also happens.
        for (int i = 1; i <= frames; ++i) {
            events.PointerMove(0, {540, 960 - pixels * i / frames});
            Frame();
        }
        events.PointerUp(0, {540, 960 - pixels});
    }
    float y() const { return content.anchoredPosition.y; }
};

}  // namespace

TEST(ScrollRect, DragsThenGlidesAndSlowsDown) {
    ScrollWorld w(MovementType::Elastic);
    int clicks = 0;
    Connection counting = w.button->onClick.AddListener([&] { ++clicks; });
    w.DragUp(300, 10);
    EXPECT_NEAR(w.y(), 300, 1e-3) << "the content follows the finger";
    EXPECT_EQ(clicks, 0) << "a drag over a button is no click";
    // The drag covers 30 units per frame at 60 frames a second, about 1800 a second, so 500 leaves
    // wide room for smoothing.
    EXPECT_GT(w.scroll.velocity.y, 500) << "it remembers how fast it went";
    w.Frame();
    float glided = w.y();
    EXPECT_GT(glided, 300);
    float speed = w.scroll.velocity.y;
    for (int i = 0; i < 30; ++i) w.Frame();
    EXPECT_LT(w.scroll.velocity.y, speed) << "and slows down";
    for (int i = 0; i < 600; ++i) w.Frame();
    // Compared with exactly 0 after ten more seconds: the speed has to end, not just become very
    // small.
    EXPECT_EQ(w.scroll.velocity.y, 0);
    EXPECT_GE(w.y(), 300);
    EXPECT_LE(w.y(), 800 + 1e-3) << "it comes to rest inside the bounds";
}

TEST(ScrollRect, ElasticStretchesPastTheEndAndSpringsBack) {
    ScrollWorld w(MovementType::Elastic);
    // Without inertia the release adds no glide, so what moves the content afterwards is the
    // spring.
    w.scroll.inertia = false;
    w.DragUp(1000, 20);  // 200 past the end
    EXPECT_GT(w.y(), 800);
    EXPECT_LT(w.y(), 1000) << "resistance past the edge";
    for (int i = 0; i < 60; ++i) w.Frame();
    EXPECT_NEAR(w.y(), 800, 1) << "back at the end within a second";
}

TEST(ScrollRect, ClampedStopsAtTheEdge) {
    ScrollWorld w(MovementType::Clamped);
    w.DragUp(1000, 20);
    EXPECT_NEAR(w.y(), 800, 1e-3);
    for (int i = 0; i < 60; ++i) w.Frame();
    EXPECT_NEAR(w.y(), 800, 1e-3);
    // Content shorter than the view rests at the top.
    w.content.sizeDelta = {0, 100};
    // A negative distance drags down the screen. Content of 100 in a view of 400 has no room to
    // scroll, so it must return from 800 to 0.
    w.DragUp(-300, 5);
    EXPECT_NEAR(w.y(), 0, 1e-3);
}

TEST(ScrollRect, ClipsItsViewportAndHitsOnlyInsideIt) {
    ScrollWorld w(MovementType::Elastic);
    // The button sits 200 below the top inside the view; move it out of sight above.
    w.content.anchoredPosition = {0, 400};
    w.Frame();
    EXPECT_NE(w.events.Raycast({540, 960}), &w.button->gameObject());
    Vec2 local{0, 0};
    ASSERT_TRUE(Canvas::ScreenToLocal(w.view, {540, 560}, local));
    // The view covers screen rows 760 to 1160, so 560 is 200 above it, while the content, raised
    // by 400, reaches up to row 360. The point is over the content but outside the view.
    EXPECT_EQ(w.events.Raycast({540, 560}), nullptr) << "outside the view, content is clipped";
}

TEST(ScrollRect, NormalizedPositionRunsFromTheBottomToTheTop) {
    ScrollWorld w(MovementType::Elastic);
    EXPECT_NEAR(w.scroll.verticalNormalizedPosition(), 1, 1e-4) << "starts at the top";
    w.scroll.verticalNormalizedPosition(0);
    EXPECT_NEAR(w.y(), 800, 1e-3) << "the bottom end in view";
    // The position is 1 at the top and 0 at the bottom, so y is 800 x (1 - 0.25) = 600.
    w.scroll.verticalNormalizedPosition(0.25f);
    EXPECT_NEAR(w.y(), 600, 1e-3);
    EXPECT_NEAR(w.scroll.verticalNormalizedPosition(), 0.25f, 1e-4);
    w.Frame();
    EXPECT_NEAR(w.y(), 600, 1e-3) << "inside the bounds it stays";
}

TEST(ScrollRect, WheelScrollsTheViewUnderTheMouseAndStopsAtTheEdges) {
    ScrollWorld w(MovementType::Clamped);
    w.scroll.scrollSensitivity = 100;
    // The content moves by minus the wheel amount times the sensitivity: 3 x 100 = 300. The next
    // turn asks for 3000 more and stops at 800. No frame is run in between, so the wheel acts at
    // once.
    w.events.Scroll({540, 960}, -3);  // towards the player: further down the content
    EXPECT_FLOAT_EQ(w.y(), 300);
    w.events.Scroll({540, 960}, -30);
    EXPECT_FLOAT_EQ(w.y(), 800);
    w.events.Scroll({540, 960}, 1);
    EXPECT_FLOAT_EQ(w.y(), 700);
    w.events.Scroll({20, 20}, 5);  // outside the view: nothing
    EXPECT_FLOAT_EQ(w.y(), 700);
}

TEST(ScrollRect, ButtonsShowTheHoverTintUnderTheRestingMouse) {
    ScrollWorld w(MovementType::Clamped);
    auto& rt = uibuild::Ui("Hover", &w.canvas.transform(), {200, 100}, {0, 700});
    auto& image = rt.gameObject().AddComponent<Image>();
    auto& button = rt.gameObject().AddComponent<Button>();
    w.Frame();
    // The button sits 700 above the canvas centre, which is screen row 960 - 700 = 260. The tint
    // must change with no press and no further frame.
    w.events.Hover({540, 260});
    EXPECT_TRUE(button.isHovered());
    EXPECT_EQ(image.stateTint(), button.highlightedColor);
    w.events.Hover({20, 20});
    EXPECT_FALSE(button.isHovered());
    EXPECT_EQ(image.stateTint(), button.normalColor);
}
