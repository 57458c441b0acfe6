#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A switch a click flips. Its `graphic` (a check mark) shows only while it is on.
// Prefab fields: isOn, graphic, plus the Selectable ones.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<Graphic> graphic;
    Signal<bool> onValueChanged;

    static void Describe(Fields<Toggle>& f) {
        DescribeSelectable(f);
        f("isOn", &Toggle::isOn)("graphic", &Toggle::graphic);
    }

    // Sets the state; listeners hear of a change.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent&) override { SetIsOn(!isOn); }
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowGraphic();
};

}  // namespace engine
