/*
 * Measures and places children in cells of one fixed size. PreferredSize and Arrange both get the
 * column count from Columns and derive the rows by rounding up. They agree on the grid as long as
 * the inner width is the same for both.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::Columns(int count, float innerWidth) const {
    int n = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return n;
        // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
        case GridConstraint::FixedRowCount: return std::max(1, (count + n - 1) / n);
        case GridConstraint::Flexible: break;
    }
    float step = cellSize.x + spacing.x;
    // n columns have n - 1 gaps, so one spacing is added to the width before dividing: width 320,
    // cells of 100 and spacing 10 give 330 / 110 = 3.
    int fit = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : 1;
    return std::clamp(fit, 1, std::max(1, count));
}

Vec2 GridLayoutGroup::PreferredSize(const RectTransform& self) const {
    int count = static_cast<int>(LayoutChildren(self).size());
    float innerWidth = self.rect().width - padding.left - padding.right;
    int cols = Columns(count, innerWidth);
    int rows = count == 0 ? 0 : (count + cols - 1) / cols;
    auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0; };
    return {padding.left + padding.right + span(std::min(cols, count), cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange(RectTransform& self) const {
    auto children = LayoutChildren(self);
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    Vec2 inner = self.rect().size() -
                 Vec2{padding.left + padding.right, padding.top + padding.bottom};
    int cols = Columns(count, inner.x);
    int rows = (count + cols - 1) / cols;
    int usedCols = std::min(cols, count);
    Vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
               rows * cellSize.y + (rows - 1) * spacing.y};
    // align.y counts from the bottom while start.y counts from the top, hence the 1 - align.y
    // below.
    Vec2 align = AnchorFraction(childAlignment);
    Vec2 start{padding.left + (inner.x - block.x) * align.x,
               padding.top + (inner.y - block.y) * (1 - align.y)};
    for (int i = 0; i < count; ++i) {
        Vec2 at{static_cast<float>(i % cols) * (cellSize.x + spacing.x),
                static_cast<float>(i / cols) * (cellSize.y + spacing.y)};
        Place(*children[static_cast<std::size_t>(i)], start + at, cellSize);
    }
}

}  // namespace engine
