/*
 * Turns the home screen's buttons into bus events and listens to the bus only while enabled.
 */
#include "game/ui/UIHome.h"

#include "game/events/BusHandlerTable.h"
#include "game/ui/ButtonPosts.h"

namespace game {
namespace {
const BusHandlerTable<UIHome> kListeners{
    {EventID::LoadFirebaseDone, &UIHome::LoadFirebaseDoneHandler}};

}  // namespace

void UIHome::Awake() {
    // The base Awake must run too, since it finds the animation that Show, Hide and state() rely
    // on.
    UICore::Awake();
    PostOnClick(*this, btnPlay.Get(), EventID::InitLevel);
    PostOnClick(*this, btnListLevel.Get(), EventID::ShowListLevel);
    PostOnClick(*this, btnMyPages.Get(), EventID::ShowMyPages);
    PostOnClick(*this, btnSetting.Get(), EventID::ShowSetting);
}

void UIHome::OnEnable() {
    kListeners.Register(*this);
}

void UIHome::OnDisable() {
    kListeners.Remove(*this);
}

}  // namespace game
