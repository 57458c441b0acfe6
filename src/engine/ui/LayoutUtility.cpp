/*
 * Measures interface objects and lays out a tree of them. The layout walk goes from parent to
 * child, because each child is placed against a rectangle its parent has already settled.
 * Measuring is separate: it takes the largest request among an object's components, then lets a
 * LayoutElement replace it.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectController.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
Vec2 Max(Vec2 a, Vec2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

void LayoutNode(RectTransform& rt, const UiRect& parentRect) {
    GameObject& g = rt.gameObject();
    if (!g.activeSelf()) return;
    if (auto* fit = g.GetComponent<ContentSizeFitter>(); fit && fit->enabled()) fit->Fit(rt);
    for (const auto& c : g.Components())
        if (auto* control = dynamic_cast<RectController*>(c.get());
            control && !c->IsDestroyed() && control->enabled())
            control->Control(rt, parentRect);
    // Fitters and controllers may change size or anchors, so they run before this. The group then
    // arranges children inside the settled rectangle, and the recursion turns their new anchors
    // into local positions.
    rt.ApplyAnchors(parentRect);
    if (auto* group = g.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange(rt);
    UiRect own = rt.rect();
    for (int i = 0; i < rt.childCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(&rt.GetChild(i))) LayoutNode(*child, own);
}
}  // namespace

Vec2 LayoutUtility::PreferredSize(const RectTransform& rt) {
    const GameObject& g = rt.gameObject();
    Vec2 size;
    for (const auto& c : g.Components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* group = dynamic_cast<const LayoutGroup*>(c.get()))
            size = Max(size, group->PreferredSize(rt));
        else if (auto* text = dynamic_cast<const Text*>(c.get()))
            size = Max(size, {text->preferredWidth(), text->preferredHeight()});
        else if (auto* image = dynamic_cast<const Image*>(c.get()))
            size = Max(size, image->NativeSize());
    }
    // Applied after the loop, so an override can also shrink the result: a measured width of 200
    // with preferredWidth 50 gives 50, and 0 counts as an override.
    if (auto* e = g.GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

void LayoutUtility::LayoutTree(RectTransform& root) {
    LayoutNode(root, root.ParentRect());
}

}  // namespace engine
