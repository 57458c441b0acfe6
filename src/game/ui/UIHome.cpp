#include "game/ui/UIHome.h"

#include "game/ui/BusListeners.h"
#include "game/ui/ButtonPosts.h"

namespace game {
namespace {
const std::initializer_list<BusListener<UIHome>> kListeners{
    {EventID::LoadFirebaseDone, &UIHome::LoadFirebaseDoneHandler}};

}  // namespace

void UIHome::Awake() {
    UICore::Awake();
    PostOnClick(*this, btnPlay.Get(), EventID::InitLevel);
    PostOnClick(*this, btnListLevel.Get(), EventID::ShowListLevel);
    PostOnClick(*this, btnMyPages.Get(), EventID::ShowMyPages);
    PostOnClick(*this, btnSetting.Get(), EventID::ShowSetting);
}

void UIHome::OnEnable() {
    RegisterAll(*this, kListeners);
}

void UIHome::OnDisable() {
    RemoveAll(*this, kListeners);
}

}  // namespace game
