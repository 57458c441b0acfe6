/*
 * Gathers the children a layout group may place and pins each one to its parent's top-left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren(const RectTransform& self) const {
    std::vector<RectTransform*> out;
    for (int i = 0; i < self.childCount(); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(&self.GetChild(i));
        if (!rt || !rt->gameObject().activeSelf()) continue;
        auto* e = rt->gameObject().GetComponent<LayoutElement>();
        if (e && e->enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Both anchors go to the parent's top-left, so offsets run down as negative y. A 100 by 40 child
// with a centred pivot, placed at (10, 20), gets anchoredPosition (60, -40).
void LayoutGroup::Place(RectTransform& child, Vec2 fromTopLeft, Vec2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {fromTopLeft.x + size.x * child.pivot.x,
                              -(fromTopLeft.y + size.y * (1 - child.pivot.y))};
}

}  // namespace engine
