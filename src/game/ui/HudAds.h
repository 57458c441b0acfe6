#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

enum class AdEvent;

// When the HUD shows an ad and what it does with the answer: the interstitial between steps
// (after a short dimming) and at a win, whichever `AdsManager::ShouldShowInterstitial`
// picks, and the rewarded video that unlocks a locked choice. It runs in the HUD that owns
// it; its answers are dropped once that HUD is gone.
class HudAds {
public:
    void Attach(engine::Component& hud) { hud_.Reset(&hud); }

    // A level starts: the menus' ad gives way to the banner, and the first level entered
    // restarts the pacing clock.
    void LevelEntered();
    // The next-step button: one dimming and one request at a time, however fast it is
    // pressed.
    void BetweenSteps(engine::Ref<engine::CanvasGroup> dimming, std::string level);
    void LevelWon(const std::string& placement, std::string level);
    // A locked choice: `unlock` runs once the video has earned its reward. A second tap
    // while one is asked for starts nothing more.
    void OfferReward(const std::string& placement, std::string level, std::function<void()> unlock);
    // True while a rewarded video asked for by the tray has not reported.
    bool RewardPending() const { return rewardPending_; }

private:
    void ShowInterstitial(const std::string& placement, std::string level);
    engine::Routine DimThenShow(engine::Ref<engine::CanvasGroup> dimming, std::string level);

    engine::Ref<engine::Component> hud_;
    engine::RoutineHandle dimming_;
    bool rewardPending_ = false;
    bool firstLevelEntered_ = false;
};

}  // namespace game
