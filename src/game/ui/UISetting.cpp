#include "game/ui/UISetting.h"

#include <algorithm>

#include "game/ui/BusListeners.h"
#include "game/ui/ButtonPosts.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {
const std::initializer_list<BusListener<UISetting>> kListeners{
    {EventID::ChangeLanguage, &UISetting::ChangeLanguageHandler}};
}  // namespace

void UISetting::Start() {
    if (txtAppVersion) {
        std::string version = UIManager::appVersion();
        std::erase(version, '.');
        txtAppVersion->text = version;
    }
    PostOnClick(*this, btnBack.Get(), EventID::HideSetting);
    PostOnClick(*this, btnLanguage.Get(), EventID::ShowLanguage);
    ShowFlag();
}

void UISetting::OnEnable() {
    RegisterAll(*this, kListeners);
    ShowFlag();
}

void UISetting::OnDisable() {
    RemoveAll(*this, kListeners);
}

void UISetting::ChangeLanguageHandler(const EventParam&) {
    ShowFlag();
}

void UISetting::ShowFlag() {
    if (currentLanguageImg && languageObj)
        currentLanguageImg->sprite = languageObj->getImgByLanguage();
}

}  // namespace game
