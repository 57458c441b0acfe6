/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a
 * rectangle and a local position, and how CanvasScaler and Canvas turn a screen size into
 * reference units. The tests build small object trees, set the fields, run ApplyAnchors or
 * UpdateLayout, and then read the results, because changed fields take effect through that step.
 * Other tests swap a plain transform for a RectTransform and load one from a prefab, where parent
 * links and field values must survive. Tests that create objects construct an Engine first.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/loop/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "support/UiBuild.h"

using namespace engine;

namespace {
// Compares the axes separately within 0.001, so a failure names both the case and the axis that is
// off.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what << " y";
}
}  // namespace

TEST(RectTransform, PlacesItsRectangleAgainstTheParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // The expected size is the anchor span times the parent size plus sizeDelta: inset 10
        // gives 400 - 20 = 380 by 300 - 20 = 280. The expected position is the point at the
        // pivot's fraction between the anchors, plus the anchored position: bottom-left gives -200
        // + 5 = -195 and -150 + 5 = -145.
        Vec2 size, localPos;  // expected: rect size and pivot position in the parent
    };
    // The parent is 400x300 with its pivot in the middle: its rect runs (-200,-150)..(200,150).
    const Case cases[] = {
        {"pinned to the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {100, 50},
         {10, 20}},
        {"pinned bottom-left, pivot bottom-left",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {100, 50},
         {100, 50},
         {-195, -145}},
        {"pinned top-right, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {80, 40},
         {80, 40},
         {190, 140}},
        {"stretched fully, inset 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {380, 280},
         {0, 0}},
        {"stretched across the top strip",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 60},
         {400, 60},
         {0, 150}},
        {"stretched with the pivot off-centre",
         {0, 0},
         {1, 0},
         {0, 0},
         {0, 0},
         {-100, 30},
         {300, 30},
         {-200, -150}},
    };
    Engine e;
    auto& parent = uibuild::Ui("Parent", nullptr, {400, 300});
    parent.ApplyAnchors();
    for (const Case& c : cases) {
        auto& rt = uibuild::Ui("Child", &parent);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchored;
        rt.sizeDelta = c.sizeDelta;
        rt.ApplyAnchors();
        ExpectNear(rt.rect().size(), c.size, c.what);
        // The rect is measured from the pivot, so its lower corner is minus size times pivot:
        // 80x40 with pivot (1, 1) starts at (-80, -40).
        ExpectNear(rt.rect().min(), -Mul(c.size, c.pivot), c.what);
        ExpectNear(rt.localPosition().xy(), c.localPos, c.what);
        Destroy(&rt.gameObject());
        e.Step(0.016f);
    }
}

TEST(RectTransform, OffsetsCornersAndPlainMoves) {
    Engine e;
    auto& parent = uibuild::Ui("Parent", nullptr, {400, 300});
    auto& rt = uibuild::Ui("Child", &parent);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // offsetMin moves the lower left corner away from its anchor and offsetMax the upper right
    // one. The size is 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240.
    rt.offsetMin({10, 20});
    rt.offsetMax({-30, -40});
    rt.ApplyAnchors();
    ExpectNear(rt.rect().size(), {360, 240}, "stretched with offsets");
    ExpectNear(rt.offsetMin(), {10, 20}, "offsetMin reads back");
    ExpectNear(rt.offsetMax(), {-30, -40}, "offsetMax reads back");
    // Index 0 is the bottom-left corner and index 2 the top-right. World positions equal positions
    // in the parent here: -200 + 10 = -190 and -150 + 20 = -130, then 200 - 30 = 170 and 150 - 40
    // = 110.
    auto corners = rt.GetWorldCorners();
    ExpectNear(corners[0].xy(), {-190, -130}, "bottom-left corner");
    ExpectNear(corners[2].xy(), {170, 110}, "top-right corner");

    // A plain move of the local position between updates moves the anchored position.
    Vec2 before = rt.anchoredPosition;
    // Anchors and parent size stay the same, so the shift must carry over one to one; a layout
    // that recomputed the position from the old anchored value would undo the move.
    rt.localPosition(rt.localPosition() + Vec3{5, -5, 0});
    rt.ApplyAnchors();
    ExpectNear(rt.anchoredPosition, before + Vec2{5, -5}, "a tweened position is kept");
}

TEST(RectTransform, UseTransformKeepsPlacementParentAndChildren) {
    Engine e;
    auto& parent = GameObject::Create("Parent");
    auto& g = GameObject::Create("G");
    auto& child = GameObject::Create("Child");
    g.transform().SetParent(&parent.transform(), false);
    child.transform().SetParent(&g.transform(), false);
    g.transform().localPosition({1, 2, 3});
    // Taken before the swap, so it refers to the object being replaced; afterwards it must read as
    // empty and not follow over to the new transform.
    Ref<Transform> old(g.transform());
    auto& rt = g.UseTransform<RectTransform>();
    EXPECT_EQ(&g.transform(), &rt);
    EXPECT_FALSE(old) << "handles to the replaced transform read as empty";
    EXPECT_EQ(rt.localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(rt.parent(), &parent.transform());
    ASSERT_EQ(rt.childCount(), 1);
    EXPECT_EQ(&rt.GetChild(0).gameObject(), &child);
    // The link has to be right from both ends: the new transform lists the child, and the child
    // names the new transform as its parent.
    EXPECT_EQ(child.transform().parent(), &rt);
    EXPECT_EQ(&g.UseTransform<RectTransform>(), &rt) << "a second call changes nothing";
}

TEST(RectTransform, PrefabRectLoadsAndInstantiateCopiesIt) {
    Engine e;
    RegisterEngineComponents();
    auto tpl = ParsePrefab(Json::parse(R"({
      "name": "Panel", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1],
                                 "offsetMin": [10, 10], "offsetMax": [-10, -10] },
      "children": [ { "name": "Label", "rect": { "pivot": [0, 1], "sizeDelta": [200, 40] } },
                    { "name": "Inherited" } ] })"),
                           "panel.json");
    ASSERT_TRUE(tpl);
    auto& copy = Instantiate(*tpl);
    // transform() is reached through the base type, so the cast is what tells a RectTransform from
    // a plain one; null would mean the copy lost its kind.
    auto* rt = dynamic_cast<RectTransform*>(&copy.transform());
    ASSERT_NE(rt, nullptr);
    // sizeDelta is offsetMax minus offsetMin, -10 - 10 = -20 on each axis.
    ExpectNear(rt->sizeDelta, {-20, -20}, "offsets load after the anchors");
    auto* label = dynamic_cast<RectTransform*>(copy.transform().Find("Label"));
    ASSERT_NE(label, nullptr);
    ExpectNear(label->pivot, {0, 1}, "pivot copied");
    ExpectNear(label->sizeDelta, {200, 40}, "size copied");
    // This child has no "rect" entry of its own; it gets a RectTransform because its parent has
    // one.
    EXPECT_NE(dynamic_cast<RectTransform*>(copy.transform().Find("Inherited")), nullptr)
        << "children of interface objects are interface objects";

    // Starts capturing after the good prefab has loaded, so the count of one error belongs to the
    // bad prefab alone.
    LogCapture logs;
    // A pivot needs two numbers. With one, the whole prefab is refused, and the error gives the
    // path of the field.
    EXPECT_FALSE(ParsePrefab(Json::parse(R"({"name":"P","rect":{"pivot":[1]}})"), "bad.json"));
    ASSERT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_NE(logs.Lines()[0].text.find("field 'rect.pivot'"), std::string::npos)
        << logs.Lines()[0].text;
}

TEST(CanvasScaler, MatchesWidthHeightOrBetween) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    // The values fit a 1080x1920 reference. Match 0 takes the width ratio and 1 the height ratio;
    // between them the blend is geometric: 2160x1920 has ratios 2 and 1, and halfway gives the
    // square root of 2, not 1.5.
    const Case cases[] = {
        {{1080, 1920}, 0, 1},     {{540, 960}, 0.5f, 0.5f},       {{1080, 2400}, 0, 1},
        {{1080, 2400}, 1, 1.25f}, {{2160, 1920}, 0.5f, 1.41421f}, {{720, 1920}, 0, 2.f / 3},
        {{720, 1920}, 1, 1},
    };
    CanvasScaler s;
    for (const Case& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(c.screen), c.expected, 1e-4)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // Told to, a screen wider than the reference follows its height; others blend as set.
    s.matchWidthOrHeight = 0.5f;
    s.wideMatchesHeight = true;
    // "Wider" is about shape: 1280x720 is wider than the reference, so 720 / 1920 = 0.375 is used.
    // 540x960 has the same shape and 1080x2400 is narrower, so both still blend, the latter to the
    // root of 1 x 1.25.
    EXPECT_NEAR(s.ScaleFor({1280, 720}), 0.375f, 1e-4);
    EXPECT_NEAR(s.ScaleFor({540, 960}), 0.5f, 1e-4);
    EXPECT_NEAR(s.ScaleFor({1080, 2400}), 1.11803f, 1e-4);
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2;
    // In this mode the screen size plays no part, so even a 1x1 screen gives the factor as set.
    EXPECT_EQ(s.ScaleFor({1, 1}), 2);
}

TEST(Canvas, OverlayCoversTheScreenInReferenceUnits) {
    Engine e;
    auto& canvas = uibuild::OverlayCanvas();
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 1;
    auto& corner = uibuild::Ui("Corner", &canvas.transform(), {100, 100});
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    // Matching the height gives 960 / 1920 = 0.5, and the canvas then measures 540 / 0.5 = 1080 by
    // 960 / 0.5 = 1920 units.
    canvas.UpdateLayout({540, 960});
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    auto* rt = dynamic_cast<RectTransform*>(&canvas.transform());
    ExpectNear(rt->rect().size(), {1080, 1920}, "reference units");
    // The corner element's top-right corner is the screen's, 50 pixels square.
    Affine2D m = Canvas::LocalToScreen(corner);
    // With the pivot at (1, 1) the local origin is the element's top-right corner. Local y runs up
    // but screen y runs down, so (-100, -100) lands 50 pixels left and 50 down, at (490, 50).
    ExpectNear(m.Apply({0, 0}), {540, 0}, "top-right on screen");
    ExpectNear(m.Apply({-100, -100}), {490, 50}, "scaled to half");
}
