#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

// A settings switch that keeps its state in the preferences under its object's name
// (1 on, 0 off), read back once when it is created; a never-written switch keeps the
// state the scene gives its widget. Switches on objects of one name share one entry.
// Prefab fields: toggle, status, keyOn, keyOff, autoSaveLoad, toggleOn, toggleOff.
class UIToggle : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;  // none: the widget on the same object
    engine::Ref<engine::Text> status;
    std::string keyOn = "On";
    std::string keyOff = "Off";
    bool autoSaveLoad = true;
    engine::Ref<engine::GameObject> toggleOn;   // shown while on
    engine::Ref<engine::GameObject> toggleOff;  // shown while off
    // The switch created last in this session.
    static engine::Ref<UIToggle>& instance();

    // A template, so switches built on this one share the table.
    template <class O>
    static void Describe(engine::Fields<O>& f) {
        f("toggle", &UIToggle::toggle)("status", &UIToggle::status)("keyOn", &UIToggle::keyOn)(
            "keyOff", &UIToggle::keyOff)("autoSaveLoad", &UIToggle::autoSaveLoad)(
            "toggleOn", &UIToggle::toggleOn)("toggleOff", &UIToggle::toggleOff);
    }

    bool isOn() const { return toggle && toggle->isOn; }
    // Sets the widget; its listeners hear of a change.
    void isOn(bool on);

    void Awake() override;
    void Start() override;
    // Adds `action` to the widget's change listeners while this switch lives.
    virtual void OnChangedAction(std::function<void(bool)> action);
    virtual void OnValueChanged(bool on);

private:
    void ShowState(bool on);
};

}  // namespace game
