#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/input/PointerTarget.h"

namespace engine {

// A pressable object of the 2D scene; it needs a 2D collider on the same object.
// `action` runs when a finger goes down on it, `onClick` when that finger is lifted over
// it, `onUp` when it is lifted anywhere. A finger that started over the interface never
// presses it.
class Button2D : public Component, public PointerTarget {
public:
    bool interactable = true;
    Signal<> action;
    Signal<> onClick;
    Signal<> onUp;

    static void Describe(Fields<Button2D>& f) { f("interactable", &Button2D::interactable); }

    void OnPointerDown(const Finger&) override;
    void OnPointerUp(const Finger&) override;
    void OnPointerClick(const Finger&) override;

private:
    bool pressed_ = false;  // its down came while interactable
};

}  // namespace engine
