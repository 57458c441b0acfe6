#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

// An element a pointer can press: tints its target graphic while pressed or disabled,
// and hears press, release and click from the event system. It is interactable when its
// own flag and every CanvasGroup above it say so.
class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the Graphic on the same object
    Color normalColor = Color::White();
    Color highlightedColor{0.93f, 0.93f, 0.93f, 1};  // under the resting mouse
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <class O>
    static void DescribeSelectable(Fields<O>& f) {
        f("interactable", &Selectable::interactable)("targetGraphic", &Selectable::targetGraphic)(
            "normalColor", &Selectable::normalColor)("highlightedColor",
                                                     &Selectable::highlightedColor)(
            "pressedColor", &Selectable::pressedColor)("disabledColor", &Selectable::disabledColor);
    }

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    // From the event system; the defaults keep the tint right. Derived types call these.
    virtual void OnPointerDown(const PointerEvent& e);
    virtual void OnPointerUp(const PointerEvent& e);
    // Down and up on this element, while interactable.
    virtual void OnPointerClick(const PointerEvent&) {}
    // The resting mouse came over this element or left it.
    void OnPointerEnter();
    void OnPointerExit();

    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;
    void LateUpdate() override { RefreshTint(); }

protected:
    Graphic* Target() const;
    void RefreshTint();

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
