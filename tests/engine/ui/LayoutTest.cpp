/*
 * Lays out small panels and compares each child's rectangle with one worked out by hand, for rows,
 * columns, grids and fitted sizes. A test builds a panel, adds a layout component, runs the canvas
 * layout and reads the result through helpers that turn pivot-based, y-up rectangles into
 * top-left, y-down boxes. Changed settings show only after the layout is run again.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/scene2d/RenderContext.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/headless/CountingRenderDevice.h"
#include "support/UiBuild.h"

using namespace engine;

namespace {

// Each child's rectangle in its parent's space, measured from the parent's top-left
// corner with y down: {left, top, width, height}.
struct Box {
    float x, y, w, h;
};

// A rect is relative to its own pivot, so the child's position is added before the parent's edges
// are taken off. With centred pivots, a 100x50 child at (-145, 65) in a 400x200 parent gives x =
// -145 - 50 + 200 = 5 and y = 100 - (65 + 25) = 10. The parent must be a RectTransform, and the
// child's rotation and scale are not considered.
Box FromTopLeft(const RectTransform& child) {
    auto* parent = dynamic_cast<RectTransform*>(child.parent());
    UiRect p = parent->rect();
    UiRect r = child.rect();
    Vec2 at = child.localPosition().xy();
    return {at.x + r.x - p.x, (p.y + p.height) - (at.y + r.y + r.height), r.width, r.height};
}

// Boxes are listed in child order. The count is asserted first because the loop indexes the
// expected list by child; a failed assert leaves this helper only, and the calling test goes on.
void ExpectBoxes(const RectTransform& parent, const std::vector<Box>& expected, const char* what) {
    ASSERT_EQ(parent.childCount(), static_cast<int>(expected.size())) << what;
    for (int i = 0; i < parent.childCount(); ++i) {
        Box b = FromTopLeft(dynamic_cast<const RectTransform&>(parent.GetChild(i)));
        const Box& e = expected[static_cast<std::size_t>(i)];
        EXPECT_NEAR(b.x, e.x, 1e-3) << what << " child " << i << " x";
        EXPECT_NEAR(b.y, e.y, 1e-3) << what << " child " << i << " y";
        EXPECT_NEAR(b.w, e.w, 1e-3) << what << " child " << i << " width";
        EXPECT_NEAR(b.h, e.h, 1e-3) << what << " child " << i << " height";
    }
}

// A 400x200 panel on a canvas with children of the given sizes.
RectTransform& Panel(Canvas& canvas, std::vector<Vec2> sizes) {
    auto& panel = uibuild::Ui("Panel", &canvas.transform(), {400, 200});
    for (Vec2 s : sizes) uibuild::Ui("Child", &panel, s);
    return panel;
}

}  // namespace

TEST(LayoutGroups, RowsColumnsAndGridsPlaceTheirChildren) {
    Engine e;
    Canvas& canvas = uibuild::OverlayCanvas();
    auto layout = [&] { canvas.UpdateLayout({1080, 1920}); };

    auto& row = Panel(canvas, {{100, 50}, {50, 80}, {80, 20}});
    auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.padding = {5, 5, 10, 10};
    h.spacing = 10;
    layout();
    ExpectBoxes(row, {{5, 10, 100, 50}, {115, 10, 50, 80}, {175, 10, 80, 20}}, "row, upper left");
    // The children and gaps take 100 + 50 + 80 + 20 = 250, so the row starts at 395 - 250 = 145.
    // Each child is centred on y 100 by itself, which puts the 50 high one at 75.
    h.childAlignment = TextAnchor::MiddleRight;
    layout();
    ExpectBoxes(row, {{145, 75, 100, 50}, {255, 60, 50, 80}, {315, 90, 80, 20}},
                "row, middle right");
    // Each slot gets 140 / 3 = 46.667 extra, so the second child starts at 5 + 100 + 46.667 + 10 =
    // 161.667. Widths stay as they were, while heights fill the 180 left inside the padding.
    h.childControlHeight = h.childForceExpandHeight = true;
    h.childForceExpandWidth = true;
    h.childAlignment = TextAnchor::UpperLeft;
    layout();
    // 390 wide inside, 250 used by the children and spacing: 140 spare, shared in slots.
    ExpectBoxes(row, {{5, 10, 100, 180}, {161.667f, 10, 50, 180}, {268.333f, 10, 80, 180}},
                "row, expanded slots and height");
    Destroy(&row.gameObject());
    // Destroy is deferred, so a step is needed to remove the old panel before the next one is
    // built.
    e.Step(0.016f);

    auto& column = Panel(canvas, {{100, 40}, {60, 40}});
    auto& v = column.gameObject().AddComponent<VerticalLayoutGroup>();
    v.spacing = 8;
    v.childControlWidth = v.childForceExpandWidth = true;
    // With the height controlled, the preferred 30 and 50 replace the children's own 40, and the
    // second starts at 30 + 8 = 38.
    v.childControlHeight = true;
    column.GetChild(0).gameObject().AddComponent<LayoutElement>().preferredHeight = 30;
    column.GetChild(1).gameObject().AddComponent<LayoutElement>().preferredHeight = 50;
    layout();
    ExpectBoxes(column, {{0, 0, 400, 30}, {0, 38, 400, 50}}, "column, controlled");
    Destroy(&column.gameObject());
    e.Step(0.016f);

    auto& grid = Panel(canvas, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
    auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    g.constraint = GridConstraint::FixedColumnCount;
    g.constraintCount = 3;
    layout();
    ExpectBoxes(grid, {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 55, 100, 50}},
                "grid, three columns");
    // A fourth column would need 430. The lone cell in the second row keeps the first column's x
    // of 40 and is not centred by itself.
    g.constraint = GridConstraint::Flexible;
    g.childAlignment = TextAnchor::UpperCenter;
    layout();
    // 400 wide fits three 100-wide cells with 10 between: 320 wide, centred.
    ExpectBoxes(grid, {{40, 0, 100, 50}, {150, 0, 100, 50}, {260, 0, 100, 50}, {40, 55, 100, 50}},
                "grid, flexible and centred");
}

TEST(LayoutGroups, ContentSizeFitterWrapsChildrenAndText) {
    Engine e;
    platform::CountingRenderDevice device;  // a text is fontSize/2 wide per byte
    RenderContext::SetDevice(&device);
    Canvas& canvas = uibuild::OverlayCanvas();
    auto& list = uibuild::Ui("List", &canvas.transform(), {300, 10});
    auto& v = list.gameObject().AddComponent<VerticalLayoutGroup>();
    v.padding = {0, 0, 4, 6};
    v.spacing = 10;
    list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) uibuild::Ui("Item", &list, {300, 40});
    auto& label = uibuild::Ui("Label", &canvas.transform(), {10, 10});
    auto& text = label.gameObject().AddComponent<Text>();
    text.text = "Hello";
    text.fontSize = 20;
    auto& fit = label.gameObject().AddComponent<ContentSizeFitter>();
    fit.horizontalFit = fit.verticalFit = FitMode::PreferredSize;
    canvas.UpdateLayout({1080, 1920});
    EXPECT_FLOAT_EQ(list.rect().height, 4 + 3 * 40 + 2 * 10 + 6);
    // Five bytes at half of font size 20 are 5 * 10 = 50 wide.
    EXPECT_FLOAT_EQ(label.rect().width, 50);
    EXPECT_FLOAT_EQ(label.rect().height, 20);
    // The device is a local declared after the engine and so is destroyed before it; the context
    // has to let go of it first.
    RenderContext::ReleaseDevice(&device);
}
