#pragma once
#include <array>

#include "engine/core/Transform.h"
#include "engine/core/UiRect.h"
#include "engine/data/Fields.h"

namespace engine {

// The transform of an interface object: a rectangle placed against its parent's rectangle.
// Anchors are fractions of the parent rectangle (0,0 its bottom-left, 1,1 its top-right);
// equal anchors pin a point, different ones stretch. The pivot is a fraction of the own
// rectangle; `anchoredPosition` is the pivot's offset from the anchor point and
// `sizeDelta` what the size adds to the anchors' span.
// The local position follows these at every canvas update (SceneRenderer does one per
// frame; ApplyAnchors does one now). Moving the plain local position in between moves
// the anchored position by as much, so transform tweens work on interface objects too.
// A root RectTransform (a world canvas) with no anchored position keeps the local position
// it was given.
class RectTransform : public Transform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    static void Describe(Fields<RectTransform>& f) {
        f("anchorMin", &RectTransform::anchorMin)("anchorMax", &RectTransform::anchorMax)(
            "pivot", &RectTransform::pivot)("anchoredPosition", &RectTransform::anchoredPosition)(
            "sizeDelta", &RectTransform::sizeDelta);
    }
    // Loads a prefab's "rect" object: the fields above plus "offsetMin" / "offsetMax",
    // which are applied after the others.
    bool Load(const Json& j, LoadContext& ctx);

    // The own rectangle around the pivot, in local units.
    UiRect rect() const;
    // The parent's rectangle, or an empty one at the origin when the parent is no
    // RectTransform (a root canvas, a world object).
    UiRect ParentRect() const;

    // The lower-left corner's offset from the lower-left anchor, and the upper-right
    // corner's offset from the upper-right anchor.
    Vec2 offsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }
    Vec2 offsetMax() const { return anchoredPosition + Mul(sizeDelta, Vec2{1, 1} - pivot); }
    void offsetMin(Vec2 v);
    void offsetMax(Vec2 v);

    // Makes the rectangle `size` big against the parent as it is now, keeping the anchors.
    void SetSize(Vec2 size);
    // The world positions of the corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;

    // Places the local position from the anchors against `parentRect` now.
    void ApplyAnchors(const UiRect& parentRect);
    void ApplyAnchors() { ApplyAnchors(ParentRect()); }

private:
    Vec2 SizeIn(Vec2 parentSize) const;

    Vec3 synced_;  // the local position the last ApplyAnchors left
    bool everSynced_ = false;
};

}  // namespace engine
