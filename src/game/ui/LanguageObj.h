#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LanguageData.h"

namespace game {

// One entry of the language popup: the flag and the name of a language, drawn on the
// `selected` background while it is the display language. Choosing it switches the
// language, stores it and posts ChangeLanguage.
// Prefab fields: listLanguage, notSelected, selected, btn, txt, flag.
class LanguageObj : public engine::Component {
public:
    std::vector<LanguageData> listLanguage;
    engine::Sprite notSelected;
    engine::Sprite selected;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Image> flag;
    int index = 0;
    std::string stringLanguage;

    static void Describe(engine::Fields<LanguageObj>& f) {
        f("listLanguage", &LanguageObj::listLanguage)("notSelected", &LanguageObj::notSelected)(
            "selected", &LanguageObj::selected)("btn", &LanguageObj::btn)("txt", &LanguageObj::txt)(
            "flag", &LanguageObj::flag);
    }

    void Init(int _index);
    void UpdateStatus();
    // The flag of the display language; none when the list does not have it.
    engine::Sprite getImgByLanguage() const;
    void Choose();

    void Awake() override;
};

}  // namespace game
