/*
 * Keeps a label in step with the display language: Start finds the label, fills it and subscribes
 * Refresh to later changes.
 */
#include "game/ui/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/kit/Localization.h"
#include "game/ui/Localized.h"

namespace game {

void LocalizationText::Refresh() {
    if (!txtObj) return;
    // The desktop text needs all three: an ID, a running input system and a device that is not a
    // phone. Otherwise `localizationID` is used.
    const bool mouse = !desktopID.empty() && engine::InputSystem::HasCurrent() &&
                       !engine::InputSystem::Current().raw.isPhone();
    const std::string& key = mouse ? desktopID : localizationID;
    txtObj->text = isUpper ? Localized::Upper(key) : Localized::Text(key);
}

void LocalizationText::Start() {
    txtObj.Reset(gameObject().GetComponent<engine::Text>());
    Refresh();
    engine::Localization::Global().LocalizationChanged.AddListener(*this, [this] { Refresh(); });
}

}  // namespace game
