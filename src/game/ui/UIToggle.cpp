/*
 * Ties a toggle widget to a saved number and to a pair of on and off objects. Awake restores the
 * state before Start adds the listener, so a restored value isn't written straight back. After
 * that, changes reported by the widget reach OnValueChanged, which saves, swaps the objects and
 * logs.
 */
#include "game/ui/UIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "game/events/Session.h"

namespace game {
namespace {

struct UIToggleSession {
    engine::Ref<UIToggle> instance;
};

}  // namespace

engine::Ref<UIToggle>& UIToggle::instance() {
    return Session<UIToggleSession>().instance;
}

void UIToggle::isOn(bool on) {
    if (toggle) toggle->SetIsOn(on);
}

void UIToggle::Awake() {
    instance().Reset(this);
    if (!toggle) toggle.Reset(gameObject().GetComponent<engine::Toggle>());
    if (!toggle || !autoSaveLoad) return;
    auto& prefs = engine::Preferences::Global();
    // The widget's own state serves as the default; a stored number other than 1 reads as off.
    toggle->SetIsOn(prefs.GetInt(gameObject().name(), toggle->isOn ? 1 : 0) == 1);
}

void UIToggle::Start() {
    if (toggle) {
        toggle->onValueChanged.AddListener(*this, [this](bool on) { OnValueChanged(on); });
    }
    if (!toggleOn || !toggleOff)
        engine::Log::ErrorF("[UIToggle] {} needs both toggleOn and toggleOff", gameObject().name());
    // The restore in Awake came before the listener, so the objects must be matched to it here.
    ShowState(isOn());
}

void UIToggle::OnChangedAction(std::function<void(bool)> action) {
    if (toggle && action) toggle->onValueChanged.AddListener(*this, std::move(action));
}

void UIToggle::OnValueChanged(bool on) {
    if (autoSaveLoad) {
        auto& prefs = engine::Preferences::Global();
        prefs.SetInt(gameObject().name(), on ? 1 : 0);
        prefs.Save();
    }
    ShowState(on);
    engine::Log::InfoF("{} {}", gameObject().name(), on ? "True" : "False");
}

void UIToggle::ShowState(bool on) {
    if (toggleOn) toggleOn->SetActive(on);
    if (toggleOff) toggleOff->SetActive(!on);
}

}  // namespace game
