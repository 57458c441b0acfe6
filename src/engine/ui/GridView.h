#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// A vertical scrolling grid of equal cells that only has cells for the rows in view and
// one row more: cells of rows that scroll away go back to a free list and come out again
// for the rows that scroll in. Cells are copies of templates, inactive children of the
// content named after their kind. The grid asks its cell provider for the cell of an item
// whenever the item comes into view or is refreshed; the provider takes a cell with
// NewCell and fills it. Lives next to a vertical ScrollRect. Centred, the columns hang from
// the middle of the content, whatever its width, and paddingLeft is not used.
// Prefab fields: cellSize, spacing, columns, paddingLeft, paddingTop, paddingBottom, centred.
class GridView : public Component {
public:
    using CellProvider =
        std::function<GameObject*(GridView& grid, int itemIndex, int row, int column)>;

    Vec2 cellSize{200, 200};
    Vec2 spacing{0, 0};
    int columns = 1;
    float paddingLeft = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool centred = false;

    static void Describe(Fields<GridView>& f) {
        f("cellSize", &GridView::cellSize)("spacing", &GridView::spacing)(
            "columns", &GridView::columns)("paddingLeft", &GridView::paddingLeft)(
            "paddingTop", &GridView::paddingTop)("paddingBottom", &GridView::paddingBottom)(
            "centred", &GridView::centred);
    }

    // Starts the grid with `itemCount` items; cells appear at the next layout (or now,
    // through Layout). Calling it again starts over with the new count and provider.
    void InitGridView(int itemCount, CellProvider provider);
    bool initialized() const { return static_cast<bool>(provider_); }
    // Changes the number of items, keeping the scroll position: cells of items that are
    // gone are recycled, new items in view get cells.
    void SetListItemCount(int itemCount);
    int ItemCount() const { return itemCount_; }
    int RowCount() const;

    // A cell copied from the template named `templateName` (a recycled one when the free
    // list has one), active under the content; none, with a log line, without such a
    // template.
    GameObject* NewCell(std::string_view templateName);
    // Asks the provider again for the cell of `itemIndex` when it is in view.
    void RefreshItemByItemIndex(int itemIndex);
    void RefreshAllShownItem();
    // Scrolls so the row of `itemIndex` starts `offset` units below the top of the view.
    void MovePanelToItemIndex(int itemIndex, float offset = 0);

    // The cell on display for `itemIndex`, or none.
    GameObject* ShownCellOfItem(int itemIndex) const;
    int ShownCellCount() const { return static_cast<int>(shown_.size()); }
    // Cells made so far, shown and free together.
    int CreatedCellCount() const { return created_; }

    // Brings the cells in line with the scroll position now; LateUpdate does it each frame.
    void Layout();
    void LateUpdate() override { Layout(); }

private:
    struct Cell {
        Ref<GameObject> object;
        std::string kind;
        int item = -1;
    };
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    void SizeContent();
    // The first and last row that show any part in the view.
    std::pair<int, int> RowsInView() const;
    void Place(GameObject& cell, int item) const;
    void Show(int item);
    void Recycle(Cell& cell);

    CellProvider provider_;
    int itemCount_ = 0;
    std::vector<Cell> shown_;
    std::vector<Cell> free_;
    std::string lastKind_;
    int created_ = 0;
};

}  // namespace engine
