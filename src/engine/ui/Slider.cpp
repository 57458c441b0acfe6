/*
 * Turns presses and drags into a bounded value and places the fill and handle by their anchors. A
 * pointer position becomes a 0 to 1 fraction of the track and goes through SetValue, which cleans,
 * stores, shows and, on a change, announces it. Value fields can also be written directly, so
 * LateUpdate places the parts again without notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float Slider::Clean(float v) const {
    // The bounds may be given in reverse, and std::clamp needs them ordered.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float before = value;
    SetValueWithoutNotify(v);
    // Compared after cleaning: with whole numbers, 2.3 set over 2 stays 2 and stays silent.
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clean(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

RectTransform* Slider::Track() const {
    for (const Ref<RectTransform>& r : {handleRect, fillRect})
        if (r)
            if (auto* p = dynamic_cast<RectTransform*>(r->parent())) return p;
    return dynamic_cast<RectTransform*>(&transform());
}

void Slider::SetFromPointer(Vec2 screen) {
    if (!IsInteractable()) return;
    RectTransform* track = Track();
    Vec2 local;
    if (!track || !Canvas::ScreenToLocal(*track, screen, local)) return;
    UiRect r = track->rect();
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    float t = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
    // The fraction runs from the left or bottom, so a RightToLeft press at 0.25 means 0.75.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    normalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    auto set = [axis](Vec2& v, float f) { (axis ? v.y : v.x) = f; };
    // With n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    if (RectTransform* fill = fillRect.Get()) {
        set(fill->anchorMin, reverse ? 1 - n : 0);
        set(fill->anchorMax, reverse ? 1 : n);
    }
    if (RectTransform* handle = handleRect.Get()) {
        set(handle->anchorMin, reverse ? 1 - n : n);
        set(handle->anchorMax, reverse ? 1 - n : n);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value = Clean(value);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

}  // namespace engine
