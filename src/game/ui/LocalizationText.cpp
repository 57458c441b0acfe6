#include "game/ui/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/kit/Localization.h"
#include "game/ui/Localized.h"

namespace game {

void LocalizationText::Refresh() {
    if (txtObj)
        txtObj->text = isUpper ? Localized::Upper(localizationID) : Localized::Text(localizationID);
}

void LocalizationText::Start() {
    txtObj.Reset(gameObject().GetComponent<engine::Text>());
    Refresh();
    engine::Localization::Global().LocalizationChanged.AddListener(*this, [this] { Refresh(); });
}

}  // namespace game
