#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::pair<std::string_view, SliderDirection>, 4> values{
        {{"LeftToRight", SliderDirection::LeftToRight},
         {"RightToLeft", SliderDirection::RightToLeft},
         {"BottomToTop", SliderDirection::BottomToTop},
         {"TopToBottom", SliderDirection::TopToBottom}}};
};

// A value between min and max set by pressing or dragging along the track. The fill
// stretches to the value and the handle sits at it; both are placed by their anchors
// inside their parent, which is the track the pointer is measured against.
// Prefab fields: minValue, maxValue, value, wholeNumbers, direction, fillRect, handleRect,
// plus the Selectable ones.
class Slider : public Selectable, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Signal<float> onValueChanged;

    static void Describe(Fields<Slider>& f) {
        DescribeSelectable(f);
        f("minValue", &Slider::minValue)("maxValue", &Slider::maxValue)("value", &Slider::value)(
            "wholeNumbers", &Slider::wholeNumbers)("direction", &Slider::direction)(
            "fillRect", &Slider::fillRect)("handleRect", &Slider::handleRect);
    }

    // Clamps (and rounds with wholeNumbers) and moves fill and handle; listeners hear of
    // a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void normalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
    void OnEndDrag(const PointerEvent&) override {}
    void OnEnable() override;
    void LateUpdate() override;

private:
    float Clean(float v) const;
    RectTransform* Track() const;
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();
};

}  // namespace engine
