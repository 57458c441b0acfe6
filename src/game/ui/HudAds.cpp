/*
 * Turns level changes and button presses into ad requests and handles the answers. Interstitials
 * from a win and from the step button meet in ShowInterstitial, which branches on the choice
 * AdsManager makes, while the rewarded video takes its own path. Answers come back through
 * callbacks that can outlive the HUD, so those that depend on it hold a Ref and test it first.
 * Attach has to come before the rest: without a HUD, BetweenSteps does nothing.
 */
#include "game/ui/HudAds.h"

#include "game/ads/AdsManager.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/analytics/AppsflyerHelper.h"
#include "game/analytics/FeatureEvents.h"
#include "game/analytics/FirebaseManager.h"
#include "game/ui/GroupFade.h"

namespace game {
namespace {

void LogInterstitialShown(const std::string& level) {
    FirebaseManager::LogEvent(FEATURE_AD_INTER_SHOW{});
    AppsflyerHelper::Log(AppsflyerHelper::eventId::af_inters_displayed, "level", level);
}

// Clears the showing flag before looking at the status, so each outcome leaves it false.
// NotTimeToShow is not logged, Success logs a display, and any other status is logged as a failure
// under its enum name.
void OnInterstitialReport(AdEvent status, const std::string& level) {
    AdsManager::isAdShowing(false);
    if (status == AdEvent::NotTimeToShow) return;
    if (status == AdEvent::Success) return LogInterstitialShown(level);
    FirebaseManager::LogEvent(FEATURE_AD_INTER_FAIL(engine::EnumName(status)));
}

void ShowFallback(engine::Ref<engine::Component> hud, std::string level) {
    auto* fallback = GoogleMobileAdsManager::Existing();
    if (!fallback) return;
    fallback->ShowInterstitialAd(
        [hud, level = std::move(level)] {
            // The flag is shared by all ads, so it is cleared even when the HUD has gone; only the
            // log entry depends on the HUD.
            AdsManager::isAdShowing(false);
            if (hud) LogInterstitialShown(level);
        },
        [] { FirebaseManager::LogEvent(FEATURE_AD_INTER_FAIL("fail show backfill")); });
}

}  // namespace

void HudAds::LevelEntered() {
    AdsManager::HideMREC();
    if (firstLevelEntered_) return;
    // Kept per object: later levels leave the clock alone, or a run of short levels would keep
    // postponing the next ad.
    firstLevelEntered_ = true;
    AdsManager::LastTimeShowAd(AdsManager::Now());
}

void HudAds::ShowInterstitial(const std::string& placement, std::string level) {
    switch (AdsManager::ShouldShowInterstitial()) {
        case InterstitialChoice::None:
            return;
        case InterstitialChoice::Network: {
            // The callback captures copies instead of `this`, which may be gone when the answer
            // comes.
            engine::Ref<engine::Component> hud = hud_;
            return AdsManager::ShowInterstitial(
                [hud, level](AdEvent status) {
                    if (hud) OnInterstitialReport(status, level);
                },
                placement, level);
        }
        case InterstitialChoice::Fallback:
            return ShowFallback(hud_, std::move(level));
    }
}

void HudAds::LevelWon(const std::string& placement, std::string level) {
    ShowInterstitial(placement, std::move(level));
}

void HudAds::BetweenSteps(engine::Ref<engine::CanvasGroup> dimming, std::string level) {
    engine::Component* hud = hud_.Get();
    // A press while DimThenShow is running is dropped, not queued.
    if (!hud || dimming_.Running()) return;
    dimming_ = hud->StartCoroutine(DimThenShow(std::move(dimming), std::move(level)));
}

engine::Routine HudAds::DimThenShow(engine::Ref<engine::CanvasGroup> dimming, std::string level) {
    // The page dims only when the clock allows an ad at all.
    if (!AdsManager::IsTimeToShowAds()) co_return;
    if (dimming) {
        dimming->gameObject().SetActive(true);
        dimming->alpha = 0;
        GroupFade::To(*dimming, 0.8f, 1.5f);
    }
    // The request goes out at 1.2 s, before the 1.5 s fade has ended. The further 0.3 s brings the
    // total to 1.5 s, when the panel is switched off whether or not an ad appeared.
    co_await engine::WaitSeconds{1.2};
    ShowInterstitial("ingame", level);
    co_await engine::WaitSeconds{0.3};
    // Tested again because the panel may have been destroyed during the waits.
    if (dimming) dimming->gameObject().SetActive(false);
}

void HudAds::OfferReward(const std::string& placement, std::string level,
                         std::function<void()> unlock) {
    if (rewardPending_) return;
    // Set before the request, so an answer given inside the call still ends with the flag cleared.
    rewardPending_ = true;
    engine::Ref<engine::Component> hud = hud_;
    AdsManager::ShowVideoReward(
        [this, hud, level, unlock = std::move(unlock)](AdEvent status) {
            AdsManager::isAdShowing(false);
            if (!hud) return;  // this policy went with its HUD
            // Cleared for each status and before `unlock`, so a failed video can be asked for
            // again.
            rewardPending_ = false;
            if (status == AdEvent::NotTimeToShow) return;
            if (status != AdEvent::Success) {
                FirebaseManager::LogEvent(FEATURE_ADS_REWARD_FAIL(level, engine::EnumName(status)));
                return;
            }
            FirebaseManager::LogEvent(FEATURE_ADS_REWARD_SHOW(level));
            AppsflyerHelper::Log(AppsflyerHelper::eventId::af_rewarded_displayed);
            if (unlock) unlock();
        },
        placement, level);
}

}  // namespace game
