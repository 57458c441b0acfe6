#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Unrestricted: the content goes anywhere. Elastic: it can be pulled past the edges with
// growing resistance and springs back in `elasticity` seconds. Clamped: it stops at them.
enum class MovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<MovementType> {
    static constexpr std::array<std::pair<std::string_view, MovementType>, 3> values{
        {{"Unrestricted", MovementType::Unrestricted},
         {"Elastic", MovementType::Elastic},
         {"Clamped", MovementType::Clamped}}};
};

// A scroll view: dragging moves `content` (a child of the viewport) inside `viewport`
// (none: this object), which clips what it shows. Let go, the content glides on and slows
// by `decelerationRate` per second. Runs on unscaled time, so it scrolls under a pause.
// Prefab fields: content, viewport, horizontal, vertical, movementType, elasticity,
// inertia, decelerationRate.
class ScrollRect : public Component, public DragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the part of the speed left after one second
    float scrollSensitivity = 80;     // canvas units per wheel notch
    Vec2 velocity;                    // canvas units per second

    static void Describe(Fields<ScrollRect>& f) {
        f("content", &ScrollRect::content)("viewport", &ScrollRect::viewport)(
            "horizontal", &ScrollRect::horizontal)("vertical", &ScrollRect::vertical)(
            "movementType", &ScrollRect::movementType)("elasticity", &ScrollRect::elasticity)(
            "inertia", &ScrollRect::inertia)("decelerationRate", &ScrollRect::decelerationRate)(
            "scrollSensitivity", &ScrollRect::scrollSensitivity);
    }

    // The rectangle that clips: the viewport, else this object's own.
    RectTransform* ViewRect() const;
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }
    // Where the view is along the content: 0 shows its left / bottom end, 1 its right / top
    // end; 0 when the content fits the view. Setting it moves the content at once.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void horizontalNormalizedPosition(float n) { SetNormalizedPosition(0, n); }
    void verticalNormalizedPosition(float n) { SetNormalizedPosition(1, n); }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
    // A wheel turn: `delta` notches away from the player shows what lies above (a vertical
    // view) or to the left (a horizontal one); stops at the edges.
    void OnScroll(float delta);
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The content's bounds in the view's space.
    UiRect ContentInView() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float n);
    // How far the content must move to come back inside the view after moving by `delta`.
    Vec2 OffsetAfter(Vec2 delta) const;
    void MoveContent(Vec2 anchored);

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previous_;
};

}  // namespace engine
