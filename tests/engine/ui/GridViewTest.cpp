#include "engine/ui/GridView.h"

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "support/UiBuild.h"

using namespace engine;

namespace {

// A 600x1000 view over a grid of 200x300 cells, 2 columns, 10 px apart: three rows and a
// bit of a fourth show at once.
struct GridWorld {
    Engine engine;
    Canvas& canvas = uibuild::OverlayCanvas();
    RectTransform& view = uibuild::Ui("View", &canvas.transform(), {600, 1000});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = uibuild::Ui("Content", &view, {0, 0});
    GridView& grid = view.gameObject().AddComponent<GridView>();
    std::vector<int> asked;  // items the provider was asked for, in order

    GridWorld() {
        RegisterEngineComponents();  // cells are copied, which needs the text type known
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        auto& cell = uibuild::Ui("Cell", &content);
        cell.gameObject().AddComponent<Text>();
        cell.gameObject().SetActive(false);
        scroll.content = Ref<RectTransform>(content);
        scroll.horizontal = false;
        scroll.movementType = MovementType::Clamped;
        grid.cellSize = {200, 300};
        grid.spacing = {10, 10};
        grid.columns = 2;
    }
    void Init(int count) {
        grid.InitGridView(count, [this](GridView& g, int item, int, int) {
            asked.push_back(item);
            GameObject* cell = g.NewCell("Cell");
            cell->GetComponent<Text>()->text = std::to_string(item);
            return cell;
        });
        grid.Layout();
    }
    std::string Shown(int item) const {
        GameObject* cell = grid.ShownCellOfItem(item);
        return cell ? cell->GetComponent<Text>()->text : "none";
    }
};

}  // namespace

TEST(GridView, MakesCellsForTheRowsInViewAndRecyclesThemWhileScrolling) {
    GridWorld w;
    w.Init(10000);
    EXPECT_FLOAT_EQ(w.content.sizeDelta.y, 5000 * 310 - 10);
    // Rows 0..3 touch the 1000 px view: 8 cells.
    EXPECT_EQ(w.grid.ShownCellCount(), 8);
    EXPECT_EQ(w.grid.CreatedCellCount(), 8);
    EXPECT_EQ(w.Shown(7), "7");
    EXPECT_EQ(w.Shown(8), "none");

    for (int step = 1; step <= 200; ++step) {
        w.content.anchoredPosition.y = step * 37.f;
        w.grid.Layout();
    }
    // 7400 px down: rows 23..27 in view; never more than one row over what shows.
    EXPECT_EQ(w.Shown(46), "46");
    EXPECT_EQ(w.Shown(0), "none");
    EXPECT_LE(w.grid.CreatedCellCount(), 10);
    auto* rt = dynamic_cast<RectTransform*>(&w.grid.ShownCellOfItem(47)->transform());
    EXPECT_EQ(rt->anchoredPosition, Vec2(210, -23 * 310.f));
}

TEST(GridView, RefreshesByIndexScrollsToAnItemAndFollowsTheCount) {
    GridWorld w;
    w.Init(30);
    w.asked.clear();
    w.grid.RefreshItemByItemIndex(3);
    w.grid.RefreshItemByItemIndex(25);  // not in view: nothing asked
    EXPECT_EQ(w.asked, std::vector<int>{3});

    w.grid.MovePanelToItemIndex(20);
    EXPECT_FLOAT_EQ(w.content.anchoredPosition.y, 10 * 310);
    EXPECT_EQ(w.Shown(20), "20");
    w.grid.MovePanelToItemIndex(29);  // the end: no further than the content allows
    EXPECT_FLOAT_EQ(w.content.anchoredPosition.y, 15 * 310 - 10 - 1000);

    w.grid.SetListItemCount(25);
    EXPECT_EQ(w.Shown(26), "none");
    EXPECT_FLOAT_EQ(w.content.sizeDelta.y, 13 * 310 - 10);
    w.grid.SetListItemCount(40);
    w.grid.MovePanelToItemIndex(39);
    EXPECT_EQ(w.Shown(39), "39");
}

// Centred, the columns keep equal room on both sides of a content of any width, a wider
// window's too.
TEST(GridView, CentredColumnsStayInTheMiddleOfTheContent) {
    GridWorld w;
    w.grid.centred = true;
    w.grid.paddingLeft = 45;  // not used when centred
    w.Init(4);
    auto cell = [&](int item) {
        return dynamic_cast<RectTransform*>(&w.grid.ShownCellOfItem(item)->transform());
    };
    for (float width : {600.f, 1800.f}) {
        SCOPED_TRACE(width);
        // A cell's left edge from the content's left, as its anchors place it.
        auto leftEdge = [&](int item) {
            const RectTransform& rt = *cell(item);
            return rt.anchorMin.x * width + rt.anchoredPosition.x - rt.pivot.x * rt.sizeDelta.x;
        };
        EXPECT_NEAR(leftEdge(0), width - (leftEdge(1) + 200), 0.01f);
        EXPECT_NEAR(leftEdge(1) - (leftEdge(0) + 200), 10, 0.01f);
        EXPECT_NEAR(leftEdge(2), leftEdge(0), 0.01f) << "the next row starts under the first";
    }
}
