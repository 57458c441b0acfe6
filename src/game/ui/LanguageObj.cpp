/*
 * Fills a language entry and passes its click on. Init picks the row of `listLanguage` and
 * UpdateStatus draws it; a click runs Choose, which changes the language through LocalizationSetup
 * and then tells the rest of the game by event.
 */
#include "game/ui/LanguageObj.h"

#include "engine/kit/Localization.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/ui/LocalizationSetup.h"
#include "game/ui/Localized.h"

namespace game {

void LanguageObj::Awake() {
    if (!btn) return;
    engine::Ref<LanguageObj> self(this);
    btn->onClick.AddListener(*this, [self] {
        if (self) self->Choose();
    });
}

void LanguageObj::Init(int _index) {
    index = _index;
    // An index outside the list leaves the flag, name and background as they were, though `index`
    // already holds the new value.
    if (index < 0 || index >= static_cast<int>(listLanguage.size())) return;
    const LanguageData& data = listLanguage[static_cast<std::size_t>(index)];
    if (flag) flag->sprite = data.spr;
    stringLanguage = data.language;
    UpdateStatus();
}

void LanguageObj::UpdateStatus() {
    // The comparison is exact, so the list must spell a language as the translation tables do.
    bool current = stringLanguage == engine::Localization::Global().CurrentLanguage();
    if (btn)
        if (auto* background = btn->gameObject().GetComponent<engine::Image>())
            background->sprite = current ? selected : notSelected;
    // The language name doubles as the translation key of its label.
    if (txt) txt->text = Localized::Upper(stringLanguage);
}

engine::Sprite LanguageObj::getImgByLanguage() const {
    const std::string& current = engine::Localization::Global().CurrentLanguage();
    for (const LanguageData& data : listLanguage)
        if (data.language == current) return data.spr;
    return {};
}

void LanguageObj::Choose() {
    // The switch comes before the event, so listeners already read the new language.
    LocalizationSetup::Choose(stringLanguage);
    EventDispatcherExtension::PostEvent(*this, EventID::ChangeLanguage);
}

}  // namespace game
