/*
 * Measures and places children in one line, with the same code for rows and columns. vertical_
 * picks the main axis (0 is x, 1 is y), and Get reads sizes by axis number. PreferredSize sums the
 * children along the main axis and takes the largest across it; Arrange measures them through the
 * same ChildSize and then hands out the space left over.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine {
namespace {
float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    return Get(Controls(axis) ? LayoutUtility::PreferredSize(child) : child.rect().size(), axis);
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(const RectTransform& self) const {
    auto children = LayoutChildren(self);
    int main = vertical_ ? 1 : 0, cross = 1 - main;
    float along = 0, across = 0;
    for (auto* c : children) {
        along += ChildSize(*c, main);
        across = std::max(across, ChildSize(*c, cross));
    }
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    Vec2 size = vertical_ ? Vec2{across, along} : Vec2{along, across};
    return size + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) const {
    auto children = LayoutChildren(self);
    if (children.empty()) return;
    int main = vertical_ ? 1 : 0, cross = 1 - main;
    Vec2 inner = self.rect().size() -
                 Vec2{padding.left + padding.right, padding.top + padding.bottom};
    // Alignment as fractions from the left and from the top.
    Vec2 align = AnchorFraction(childAlignment);
    align.y = 1 - align.y;

    std::vector<Vec2> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (auto* c : children) {
        Vec2 s{ChildSize(*c, 0), ChildSize(*c, 1)};
        // Across the line there is nothing to share, so the child takes the whole inner size.
        if (Controls(cross) && Expands(cross)) (cross == 0 ? s.x : s.y) = Get(inner, cross);
        sizes.push_back(s);
        total += Get(s, main);
    }
    float spare = Get(inner, main) - total;
    float share = Expands(main) && spare > 0 ? spare / static_cast<float>(children.size()) : 0;
    // Inner width 500, two children of 100 and spacing 20 leave 280 spare. Expanding, each slot
    // grows by 140; otherwise centre alignment starts the line at 140. Without spare room it
    // starts at 0.
    float at = share > 0 || spare <= 0 ? 0 : spare * Get(align, main);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        float slot = Get(s, main) + share;
        if (Controls(main)) (main == 0 ? s.x : s.y) = slot;
        // Zero for a controlled child, which fills its slot; others keep their size and are
        // aligned within it.
        float inSlot = (slot - Get(s, main)) * Get(align, main);
        float across = (Get(inner, cross) - Get(s, cross)) * Get(align, cross);
        Vec2 corner = main == 0 ? Vec2{at + inSlot, across} : Vec2{across, at + inSlot};
        Place(*children[i], corner + Vec2{padding.left, padding.top}, s);
        at += slot + spacing;
    }
}

}  // namespace engine
