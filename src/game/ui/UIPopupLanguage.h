#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/events/EventParam.h"
#include "game/ui/LanguageObj.h"
#include "game/ui/UICore.h"

namespace game {

// The language popup: one entry per language of the template's list, built at start.
// Prefab fields: btnBack, entryTemplate, languageGroup.
class UIPopupLanguage : public UICore {
public:
    engine::Ref<engine::Button> btnBack;
    engine::Ref<LanguageObj> entryTemplate;
    engine::Ref<engine::Transform> languageGroup;
    std::vector<engine::Ref<LanguageObj>> languageObjs;

    static void Describe(engine::Fields<UIPopupLanguage>& f) {
        f("btnBack", &UIPopupLanguage::btnBack)("entryTemplate", &UIPopupLanguage::entryTemplate)(
            "languageGroup", &UIPopupLanguage::languageGroup);
    }

    void ChangeLanguageHandler(const EventParam&);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
