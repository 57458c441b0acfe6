/*
 * Builds the language entries once from a template and refreshes their status each time the popup
 * is enabled or the language changes. The bus listener is held only between OnEnable and
 * OnDisable.
 */
#include "game/ui/UIPopupLanguage.h"

#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "game/events/BusHandlerTable.h"
#include "game/ui/ButtonPosts.h"

namespace game {
namespace {
const BusHandlerTable<UIPopupLanguage> kListeners{
    {EventID::ChangeLanguage, &UIPopupLanguage::ChangeLanguageHandler}};
}  // namespace

void UIPopupLanguage::Start() {
    if (entryTemplate) {
        // As many entries as the list has languages.
        const int count = static_cast<int>(entryTemplate->listLanguage.size());
        for (int i = 0; i < count; ++i) {
            engine::GameObject& copy =
                engine::Instantiate(entryTemplate->gameObject(), languageGroup.Get());
            // The template may itself be inactive, so each copy is switched on explicitly.
            copy.SetActive(true);
            if (auto* entry = copy.GetComponent<LanguageObj>()) {
                // The index ties the entry to its place in the template's language list.
                entry->Init(i);
                languageObjs.emplace_back(entry);
            }
        }
        entryTemplate->gameObject().SetActive(false);
    }
    PostOnClick(*this, btnBack.Get(), EventID::HideLanguage);
}

void UIPopupLanguage::OnEnable() {
    kListeners.Register(*this);
    // Catches up on changes made while the popup was not listening; with no entries built yet this
    // does nothing.
    ChangeLanguageHandler({});
}

void UIPopupLanguage::OnDisable() {
    kListeners.Remove(*this);
}

void UIPopupLanguage::ChangeLanguageHandler(const EventParam&) {
    for (auto& entry : languageObjs)
        if (entry) entry->UpdateStatus();
}

}  // namespace game
