#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/EventParam.h"
#include "game/ui/LanguageObj.h"
#include "game/ui/UICore.h"

namespace game {

// The settings panel: sound, music and vibration switches, the version number and the
// flag of the display language, which leads to the language popup.
// Prefab fields: btnBack, btnLanguage, txtAppVersion, languageObj, currentLanguageImg.
class UISetting : public UICore {
public:
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnLanguage;
    engine::Ref<engine::Text> txtAppVersion;
    engine::Ref<LanguageObj> languageObj;
    engine::Ref<engine::Image> currentLanguageImg;

    static void Describe(engine::Fields<UISetting>& f) {
        f("btnBack", &UISetting::btnBack)("btnLanguage", &UISetting::btnLanguage)(
            "txtAppVersion", &UISetting::txtAppVersion)("languageObj", &UISetting::languageObj)(
            "currentLanguageImg", &UISetting::currentLanguageImg);
    }

    void ChangeLanguageHandler(const EventParam&);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowFlag();
};

}  // namespace game
