/*
 * Shows the version and the current language's flag, and turns the two buttons into bus events.
 * The flag is refreshed at start, on enabling and on each language change heard while enabled.
 */
#include "game/ui/UISetting.h"

#include <algorithm>

#include "game/events/BusHandlerTable.h"
#include "game/ui/ButtonPosts.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {
const BusHandlerTable<UISetting> kListeners{
    {EventID::ChangeLanguage, &UISetting::ChangeLanguageHandler}};
}  // namespace

void UISetting::Start() {
    if (txtAppVersion) {
        std::string version = UIManager::appVersion();
        // Drops the dots, so "1.2.0" is shown as "120".
        std::erase(version, '.');
        txtAppVersion->text = version;
    }
    PostOnClick(*this, btnBack.Get(), EventID::HideSetting);
    PostOnClick(*this, btnLanguage.Get(), EventID::ShowLanguage);
    ShowFlag();
}

void UISetting::OnEnable() {
    kListeners.Register(*this);
    // A language change made while the panel was disabled was not heard, so the flag is read
    // again.
    ShowFlag();
}

void UISetting::OnDisable() {
    kListeners.Remove(*this);
}

void UISetting::ChangeLanguageHandler(const EventParam&) {
    ShowFlag();
}

void UISetting::ShowFlag() {
    if (currentLanguageImg && languageObj)
        currentLanguageImg->sprite = languageObj->getImgByLanguage();
}

}  // namespace game
