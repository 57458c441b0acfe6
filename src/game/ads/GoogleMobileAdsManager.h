#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/services/IAdNetwork.h"

namespace game {

// App-open ads (over the splash at start, and on return to the game) and the fallback
// interstitial the HUD shows when the paced one is not ready. Both go straight to the
// ad network with their own unit ids. Main thread only.
class GoogleMobileAdsManager : public engine::Component {
public:
    using Clock = std::chrono::steady_clock;

    // Settings: the unit ids in use (from the build settings when left empty).
    std::string AOA_UNIT_ID;
    std::string BACKFILL_UNIT_ID;

    static void Describe(engine::Fields<GoogleMobileAdsManager>& f);

    // The scene's instance; with none, a fresh one with nothing loaded.
    static GoogleMobileAdsManager* Instance();
    static GoogleMobileAdsManager* Existing();

    // Where the app-open ad shows: "open_app" (set by the router) or "application_pause".
    std::string adsPosition;
    bool isShowingAd() const { return isShowingAd_; }
    bool IsAOAAdAvailable() const { return aoaLoaded_; }
    bool InterstitialIsReady() const;
    // A fallback ad was asked for (or waits to be asked again) and has not loaded yet.
    bool InterstitialIsLoading() const;
    int interstitialRetryAttempt() const { return interstitialRetryAttempt_; }

    // Shows the app-open ad when allowed and loaded. `callback` runs when app-open ads are
    // off, at the impression, and again when the ad is closed or fails to show; with no
    // ad loaded a load starts and `callback` never runs.
    void ShowAOAIfAvailable(std::function<void()> callback = {});
    void CheckThenShowAOA();
    void LoadAOA(std::function<void()> callback = {});

    void RequestAndLoadInterstitialAd();
    // `actionDone` once the fallback was shown and closed; `actionFailed` when it could
    // not show. Exactly one of the two runs.
    void ShowInterstitialAd(std::function<void()> actionDone, std::function<void()> actionFailed);
    void DestroyInterstitialAd();

    // Seconds before the next fallback load after `failures` failed loads in a row.
    static float BackoffSeconds(int failures);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnNetworkEvent(const engine::AdNetworkEvent& event);
    void OnAppOpenEvent(const engine::AdNetworkEvent& event);
    void OnFallbackEvent(const engine::AdNetworkEvent& event);
    void ReloadFallbackAfter(float seconds);
    engine::Routine ReloadAfter(float seconds);
    void FinishFallback(bool shown);
    void RunShowCallback();

    bool initDone_ = false;
    bool aoaLoaded_ = false;
    bool aoaLoading_ = false;
    bool isShowingAd_ = false;
    bool skipOnApplicationPause_ = true;
    bool fallbackCreated_ = false;
    bool fallbackShowing_ = false;
    int interstitialRetryAttempt_ = 0;
    Clock::time_point startLoad_{};
    std::chrono::system_clock::time_point pauseTime_{};
    std::function<void()> callbackShowAds_;
    std::function<void()> loadCallback_;
    std::function<void()> actionFullAds_;
    std::function<void()> actionFailed_;
    engine::RoutineHandle reload_;
    engine::Connection listener_;
};

}  // namespace game
