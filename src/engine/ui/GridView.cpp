/*
 * Keeps a scrolling grid filled from a small pool of cell objects. Layout compares the rows in
 * view with shown_, moves cells out of range to free_ and asks the provider for the missing ones;
 * the provider can call back into NewCell, which reuses a free cell of the same kind. InitGridView
 * has to set the provider first, and until then Layout does nothing. The content's height comes
 * from the full item count, so the scroll range also covers items that have no cell.
 */
#include "engine/ui/GridView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"

namespace engine {

ScrollRect* GridView::Scroll() const {
    return gameObject().GetComponent<ScrollRect>();
}

RectTransform* GridView::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->content.Get() : nullptr;
}

int GridView::RowCount() const {
    int cols = std::max(1, columns);
    // Rounds up: 10 items in 4 columns make (10 + 3) / 4 = 3 rows.
    return (itemCount_ + cols - 1) / cols;
}

void GridView::InitGridView(int itemCount, CellProvider provider) {
    // Old cells go to the free list, so the new provider can take them up again through NewCell.
    for (Cell& c : shown_) Recycle(c);
    shown_.clear();
    provider_ = std::move(provider);
    itemCount_ = std::max(0, itemCount);
    SizeContent();
}

void GridView::SetListItemCount(int itemCount) {
    itemCount_ = std::max(0, itemCount);
    std::erase_if(shown_, [&](Cell& c) {
        if (c.item < itemCount_) return false;
        Recycle(c);
        return true;
    });
    SizeContent();
}

void GridView::SizeContent() {
    RectTransform* content = Content();
    if (!content) {
        Log::ErrorF("[GridView] {} needs a ScrollRect with a content", gameObject().name());
        return;
    }
    int rows = RowCount();
    float height =
        paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    content->sizeDelta.y = height;
    content->ApplyAnchors();
}

std::pair<int, int> GridView::RowsInView() const {
    ScrollRect* s = Scroll();
    RectTransform* content = Content();
    RectTransform* view = s ? s->ViewRect() : nullptr;
    // An empty range. With last at -1, Layout gets hi = -cols + cols - 1 = -1, below lo = 0, so it
    // recycles what is shown and adds nothing.
    if (!content || !view || itemCount_ == 0) return {0, -1};
    // The content hangs from the view's top; scrolling down raises it.
    float top = content->anchoredPosition.y - paddingTop;
    float pitch = cellSize.y + spacing.y;
    if (pitch <= 0) return {0, -1};
    float height = view->rect().height;
    int first = static_cast<int>(std::floor(top / pitch));
    // With a pitch of 200 and a view 500 high, a top of 250 gives rows floor(1.25) = 1 to
    // floor(3.75) = 3.
    int last = static_cast<int>(std::floor((top + height) / pitch));
    return {std::max(0, first), std::min(RowCount() - 1, last)};
}

void GridView::Place(GameObject& cell, int item) const {
    auto* rt = dynamic_cast<RectTransform*>(&cell.transform());
    if (!rt) return;
    int cols = std::max(1, columns);
    int row = item / cols, col = item % cols;
    const float rowWidth = cols * cellSize.x + (cols - 1) * spacing.x;
    // Centred cells are anchored at the middle, so the row starts half its width to the left: 3
    // columns of 200 with spacing 10 are 620 wide and start at -310.
    rt->anchorMin = rt->anchorMax = {centred ? 0.5f : 0.f, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = cellSize;
    rt->anchoredPosition = {
        (centred ? -rowWidth / 2 : paddingLeft) + col * (cellSize.x + spacing.x),
        -(paddingTop + row * (cellSize.y + spacing.y))};
}

GameObject* GridView::NewCell(std::string_view templateName) {
    // Kept for Show, since the provider hands back the object without its kind.
    lastKind_ = std::string(templateName);
    if (auto it = std::find_if(free_.begin(), free_.end(),
                               [&](const Cell& c) { return c.object && c.kind == templateName; });
        it != free_.end()) {
        GameObject* g = it->object.Get();
        free_.erase(it);
        g->SetActive(true);
        return g;
    }
    RectTransform* content = Content();
    if (!content) return nullptr;
    Transform* model = content->Find(templateName);
    if (!model) {
        Log::ErrorF("[GridView] {} has no cell template \"{}\"", gameObject().name(), templateName);
        return nullptr;
    }
    GameObject& g = Instantiate(model->gameObject(), content);
    g.name(std::string(templateName));
    g.SetActive(true);
    ++created_;
    return &g;
}

void GridView::Show(int item) {
    int cols = std::max(1, columns);
    // Still empty after the call when the provider did not use NewCell; the cell is then filed
    // under its object's name.
    lastKind_.clear();
    GameObject* g = provider_(*this, item, item / cols, item % cols);
    if (!g) return;
    Place(*g, item);
    shown_.push_back({Ref<GameObject>(g), lastKind_.empty() ? g->name() : lastKind_, item});
}

// A destroyed cell is dropped instead of joining the free list. Taking the entry out of shown_ is
// left to the caller.
void GridView::Recycle(Cell& cell) {
    if (!cell.object) return;
    cell.object->SetActive(false);
    free_.push_back({cell.object, cell.kind, -1});
}

void GridView::Layout() {
    if (!provider_) return;
    std::erase_if(free_, [](const Cell& c) { return !c.object; });
    auto [first, last] = RowsInView();
    int cols = std::max(1, columns);
    int lo = first * cols, hi = std::min(itemCount_ - 1, last * cols + cols - 1);
    std::erase_if(shown_, [&](Cell& c) {
        if (c.object && c.item >= lo && c.item <= hi) return false;
        Recycle(c);
        return true;
    });
    // Cells out of range are gone by now, so a full count means none is missing and the search
    // below can be skipped.
    if (static_cast<int>(shown_.size()) == std::max(0, hi - lo + 1)) return;
    for (int item = lo; item <= hi; ++item)
        if (!ShownCellOfItem(item)) Show(item);
}

GameObject* GridView::ShownCellOfItem(int itemIndex) const {
    for (const Cell& c : shown_)
        if (c.item == itemIndex && c.object) return c.object.Get();
    return nullptr;
}

void GridView::RefreshItemByItemIndex(int itemIndex) {
    auto it = std::find_if(shown_.begin(), shown_.end(),
                           [&](const Cell& c) { return c.item == itemIndex; });
    if (it == shown_.end()) return;
    // Recycled before Show, so NewCell can hand the same object back to the provider.
    Recycle(*it);
    shown_.erase(it);
    Show(itemIndex);
}

void GridView::RefreshAllShownItem() {
    // The indices are copied first because each refresh erases from shown_ and appends to it.
    std::vector<int> items;
    for (const Cell& c : shown_) items.push_back(c.item);
    for (int item : items) RefreshItemByItemIndex(item);
}

void GridView::MovePanelToItemIndex(int itemIndex, float offset) {
    ScrollRect* s = Scroll();
    RectTransform* content = Content();
    RectTransform* view = s ? s->ViewRect() : nullptr;
    if (!content || !view) return;
    int row = std::clamp(itemIndex, 0, std::max(0, itemCount_ - 1)) / std::max(1, columns);
    float y = paddingTop + row * (cellSize.y + spacing.y) - offset;
    // The end of the scroll range: content 1000 high in a view of 400 stops at 600, so a row at
    // 800 ends up 200 below the top.
    float most = std::max(0.f, content->sizeDelta.y - view->rect().height);
    content->anchoredPosition.y = std::clamp(y, 0.f, most);
    content->ApplyAnchors();
    s->StopMovement();
    // Run at once, so the cells match the new position without waiting for LateUpdate.
    Layout();
}

}  // namespace engine
