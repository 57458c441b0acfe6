#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Calls onClick when a pointer goes down and up on it while it is interactable.
// Prefab fields: interactable, targetGraphic, normalColor, pressedColor, disabledColor.
class Button : public Selectable {
public:
    Signal<> onClick;

    static void Describe(Fields<Button>& f) { DescribeSelectable(f); }

    void OnPointerClick(const PointerEvent&) override { onClick.Invoke(); }
};

}  // namespace engine
