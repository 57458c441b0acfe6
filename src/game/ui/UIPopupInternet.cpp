/*
 * A tap on retry checks the connection and posts InternetConnection with true only when it is up;
 * while offline the tap changes nothing.
 */
#include "game/ui/UIPopupInternet.h"

#include "game/events/EventDispatcherExtension.h"
#include "game/util/Util.h"

namespace game {

void UIPopupInternet::Start() {
    if (!btnRetry) return;
    engine::Ref<UIPopupInternet> self(this);
    btnRetry->onClick.AddListener(*this, [self] {
        if (self) self->CheckInternet();
    });
}

void UIPopupInternet::CheckInternet() {
    if (Util::InternetConnection())
        EventDispatcherExtension::PostEvent(*this, EventID::InternetConnection, true);
}

}  // namespace game
