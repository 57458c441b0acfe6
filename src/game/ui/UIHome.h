#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/events/EventParam.h"
#include "game/ui/UICore.h"

namespace game {

// The home screen: play the current level, open the level list, My pages, the settings.
// Prefab fields: btnPlay, btnListLevel, btnMyPages, btnSetting.
class UIHome : public UICore {
public:
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnListLevel;
    engine::Ref<engine::Button> btnMyPages;
    engine::Ref<engine::Button> btnSetting;

    static void Describe(engine::Fields<UIHome>& f) {
        f("btnPlay", &UIHome::btnPlay)("btnListLevel", &UIHome::btnListLevel)(
            "btnMyPages", &UIHome::btnMyPages)("btnSetting", &UIHome::btnSetting);
    }

    void LoadFirebaseDoneHandler(const EventParam&) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
