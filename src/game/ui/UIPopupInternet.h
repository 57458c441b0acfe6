#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICore.h"

namespace game {

// The no-internet popup's retry: tells the router when the network is back.
// Prefab fields: btnRetry.
class UIPopupInternet : public UICore {
public:
    engine::Ref<engine::Button> btnRetry;

    static void Describe(engine::Fields<UIPopupInternet>& f) {
        f("btnRetry", &UIPopupInternet::btnRetry);
    }

    void CheckInternet();
    void Start() override;
};

}  // namespace game
