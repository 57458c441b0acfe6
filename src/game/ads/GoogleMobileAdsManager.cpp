/*
 * Runs two full-screen ads over the engine's ad network: an app-open ad shown when the player
 * returns to the app, and a backfill interstitial. Awake connects one listener, and OnNetworkEvent
 * sorts its events by format and unit into a handler for each ad. Those handlers move the loaded
 * and showing flags, stop and restart game time, run the stored callbacks and start the next load.
 * The interstitial also shares the pacing clock and the app-open suppression flag with AdsManager.
 */
#include "game/ads/GoogleMobileAdsManager.h"

#include <fmt/chrono.h>
#include <cmath>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AppsflyerHelper.h"
#include "game/analytics/FirebaseManager.h"
#include "game/data/DataManager.h"
#include "game/data/ServiceSettings.h"
#include "game/events/Session.h"

namespace game {
namespace {

using engine::AdFormat;
using Kind = engine::AdNetworkEventKind;

engine::IAdNetwork& Network() {
    return engine::Services::AdNetwork();
}

std::string LocalTimeNow() {
    return fmt::format("{:%H:%M:%S}", fmt::localtime(std::time(nullptr)));
}

}  // namespace

void GoogleMobileAdsManager::Describe(engine::Fields<GoogleMobileAdsManager>& f) {
    f("AOA_UNIT_ID", &GoogleMobileAdsManager::AOA_UNIT_ID)(
        "BACKFILL_UNIT_ID", &GoogleMobileAdsManager::BACKFILL_UNIT_ID);
}

GoogleMobileAdsManager* GoogleMobileAdsManager::Existing() {
    return Live<GoogleMobileAdsManager>().Get();
}

// Creates the component on first use. The second Existing() call finds it because Awake registers
// it.
GoogleMobileAdsManager* GoogleMobileAdsManager::Instance() {
    if (GoogleMobileAdsManager* existing = Existing()) return existing;
    engine::GameObject::Create("GoogleMobileAdsManager").AddComponent<GoogleMobileAdsManager>();
    return Existing();
}

void GoogleMobileAdsManager::Awake() {
    Live<GoogleMobileAdsManager>().Reset(this);
    const ServiceSettings& settings = ServiceSettings::Get();
    // Ids set on the component win; the service settings fill in only those left empty.
    if (AOA_UNIT_ID.empty()) AOA_UNIT_ID = settings.appOpenUnit;
    if (BACKFILL_UNIT_ID.empty()) BACKFILL_UNIT_ID = settings.backfillUnit;
    engine::Ref<GoogleMobileAdsManager> self(this);
    // Connected before Initialise and LoadAOA, so that events raised during those calls are heard.
    // The Ref is checked on each event because the component may be gone by the time one arrives.
    listener_ = Network().AddListener([self](const engine::AdNetworkEvent& event) {
        if (GoogleMobileAdsManager* m = self.Get()) m->OnNetworkEvent(event);
    });
    Network().Initialise(settings.max.sdkKey);
    LoadAOA();
}

void GoogleMobileAdsManager::OnDestroy() {
    listener_.Disconnect();
    // Either ad may have set the time scale to 0, and once the listener is disconnected no event
    // would set it back, leaving the game frozen.
    if (fallbackShowing_ || isShowingAd_) engine::Time::timeScale(1);
}

bool GoogleMobileAdsManager::InterstitialIsReady() const {
    return fallbackCreated_ && Network().IsReady(AdFormat::Interstitial, BACKFILL_UNIT_ID);
}

// Loading covers both a requested ad that is not ready yet and the wait before a scheduled reload,
// so it also stays true between a failed load and its retry.
bool GoogleMobileAdsManager::InterstitialIsLoading() const {
    return (fallbackCreated_ && !Network().IsReady(AdFormat::Interstitial, BACKFILL_UNIT_ID)) ||
           reload_.Running();
}

void GoogleMobileAdsManager::OnNetworkEvent(const engine::AdNetworkEvent& event) {
    if (event.kind == Kind::Initialised) {
        // The network says so to each of its users; once is news.
        if (!initDone_) engine::Log::Info("[MobileAds]: Init done");
        initDone_ = true;
        return;
    }
    // Events for other units are ignored here. An interstitial event also needs fallbackCreated_,
    // so one that arrives after DestroyInterstitialAd is dropped.
    if (event.format == AdFormat::AppOpen && event.unitId == AOA_UNIT_ID) OnAppOpenEvent(event);
    if (event.format == AdFormat::Interstitial && event.unitId == BACKFILL_UNIT_ID &&
        fallbackCreated_)
        OnFallbackEvent(event);
}

// Replaces any load callback still waiting. aoaLoading_ keeps ShowAOAIfAvailable from starting a
// second load, and startLoad_ is the base for the time-to-show log.
void GoogleMobileAdsManager::LoadAOA(std::function<void()> callback) {
    engine::Log::InfoF("[AOA] start load: {}", LocalTimeNow());
    startLoad_ = Clock::now();
    aoaLoading_ = true;
    loadCallback_ = std::move(callback);
    Network().Load(AdFormat::AppOpen, AOA_UNIT_ID);
}

// With app-open ads switched off or no data, the callback runs at once so the caller can go on. If
// no ad is loaded, the call makes sure a load is under way and shows nothing this time.
void GoogleMobileAdsManager::ShowAOAIfAvailable(std::function<void()> callback) {
    DataManager* data = DataManager::Existing();
    if (!data || !data->gameConfig.isShowAOA) {
        if (callback) callback();
        return;
    }
    if (!aoaLoaded_) {
        if (!aoaLoading_) LoadAOA();
        return;
    }
    if (isShowingAd_) return;
    callbackShowAds_ = std::move(callback);
    Network().Show(AdFormat::AppOpen, AOA_UNIT_ID, adsPosition);
    engine::Log::InfoF("[AOA] is show: {}", LocalTimeNow());
    engine::Log::InfoF(
        "[AOA] time to show: {}",
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startLoad_).count() *
            0.001);
}

// Leaves the callback stored, so a shown ad runs it on Displayed and again on Hidden. The closing
// and failing branches clear it afterwards.
void GoogleMobileAdsManager::RunShowCallback() {
    if (callbackShowAds_) callbackShowAds_();
}

void GoogleMobileAdsManager::OnAppOpenEvent(const engine::AdNetworkEvent& event) {
    switch (event.kind) {
        case Kind::Loaded:
            aoaLoading_ = false;
            aoaLoaded_ = true;
            // Emptied before the call, so a callback that starts another load can store a new one
            // without it being wiped.
            if (auto cb = std::exchange(loadCallback_, nullptr)) cb();
            return;
        case Kind::LoadFailed:
            aoaLoading_ = false;
            loadCallback_ = nullptr;
            engine::Log::InfoF("Failed to load the ad. (reason: {})", event.error);
            return;
        case Kind::Displayed:
            engine::Log::Info("Displayed app open ad");
            isShowingAd_ = true;
            engine::Time::timeScale(0);  // a full-screen ad stops game time
            engine::Log::Info("Recorded ad impression");
            FirebaseManager::LogEvent(
                FEATURE_ADS_OPEN_APP{engine::EnumName(STATUS_RESULT::_success), adsPosition});
            AppsflyerHelper::Log(AppsflyerHelper::eventId::af_ads_open_app);
            RunShowCallback();
            return;
        case Kind::Hidden:
            engine::Log::Info("Closed app open ad");
            aoaLoaded_ = false;
            isShowingAd_ = false;
            engine::Time::timeScale(1);
            // An app-open ad is used up once shown. Loading the next one before the callback runs
            // means aoaLoading_ is already set if the callback asks for an ad.
            LoadAOA();
            RunShowCallback();
            callbackShowAds_ = nullptr;
            return;
        case Kind::DisplayFailed:
            engine::Log::InfoF("Failed to present the ad (reason: {})", event.error);
            // Game time needs no restoring here, because for this ad it is stopped only on
            // Displayed.
            aoaLoaded_ = false;
            isShowingAd_ = false;
            LoadAOA();
            FirebaseManager::LogEvent(
                FEATURE_ADS_OPEN_APP{engine::EnumName(STATUS_RESULT::_fail), adsPosition});
            RunShowCallback();
            callbackShowAds_ = nullptr;
            return;
        case Kind::RevenuePaid:
            engine::Log::InfoF("Received paid event. (currency: {}, value: {}", "USD",
                               event.revenue);
            return;
        default:
            return;
    }
}

void GoogleMobileAdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        pauseTime_ = std::chrono::system_clock::now();
        return;
    }
    // A one-time skip: it is used up by this resume, which also leaves AdsManager's isShowCheckAOA
    // flag as it was.
    if (skipOnApplicationPause_) {
        skipOnApplicationPause_ = false;
        return;
    }
    DataManager* data = DataManager::Existing();
    // The flag suppresses a single resume: it is read first and then cleared, so the next return
    // to the app may show an ad again.
    if (!AdsManager::isShowCheckAOA() && data && data->gameConfig.isSwitchApp) CheckThenShowAOA();
    AdsManager::isShowCheckAOA(false);
}

void GoogleMobileAdsManager::CheckThenShowAOA() {
    adsPosition = "application_pause";
    ShowAOAIfAvailable();
}

// Doubles the wait with each failure in a row and caps it at the sixth: 1 gives 2 s, 3 gives 8 s,
// and 6 or more give 64 s.
float GoogleMobileAdsManager::BackoffSeconds(int failures) {
    return std::pow(2.f, static_cast<float>(std::min(6, failures)));
}

// Sends nothing to the network; it only forgets the ad, so InterstitialIsReady turns false and
// later events are ignored, and cancels a pending reload.
void GoogleMobileAdsManager::DestroyInterstitialAd() {
    fallbackCreated_ = false;
    StopCoroutine(reload_);
}

// Leaves interstitialRetryAttempt_ alone, so repeated failures keep lengthening the backoff until
// a Loaded event resets it.
void GoogleMobileAdsManager::RequestAndLoadInterstitialAd() {
    DestroyInterstitialAd();
    fallbackCreated_ = true;
    Network().Load(AdFormat::Interstitial, BACKFILL_UNIT_ID);
}

void GoogleMobileAdsManager::ReloadFallbackAfter(float seconds) {
    // At most one reload is pending; a newer request replaces the older one and its delay.
    StopCoroutine(reload_);
    reload_ = StartCoroutine(ReloadAfter(seconds));
}

engine::Routine GoogleMobileAdsManager::ReloadAfter(float seconds) {
    // Waits in real time, because a showing ad sets the time scale to 0 and the retry should not
    // stall with the game.
    co_await engine::WaitRealtime{seconds};
    reload_ = {};  // this routine is ending; the reload must not stop it from inside
    RequestAndLoadInterstitialAd();
}

// Fails at once when no ad is ready or one is already up, so the callbacks of the ad on screen are
// never overwritten.
void GoogleMobileAdsManager::ShowInterstitialAd(std::function<void()> actionDone,
                                                std::function<void()> actionFailed) {
    if (!InterstitialIsReady() || fallbackShowing_) {
        if (actionFailed) actionFailed();
        return;
    }
    actionFullAds_ = std::move(actionDone);
    actionFailed_ = std::move(actionFailed);
    fallbackShowing_ = true;
    // Like the paced interstitial: the game waits, and its click-through brings no
    // app-open ad on the way back.
    AdsManager::isShowCheckAOA(true);
    // Time stops at the request, not on Displayed as for the app-open ad, so a display failure
    // must also go through FinishFallback to start it again.
    engine::Time::timeScale(0);
    Network().Show(AdFormat::Interstitial, BACKFILL_UNIT_ID, "backfill");
}

// Ends one showing, successful or not. The flag, game time and stored callbacks are reset before
// either callback runs, so the callback finds the game running and no leftover state.
void GoogleMobileAdsManager::FinishFallback(bool shown) {
    fallbackShowing_ = false;
    engine::Time::timeScale(1);
    auto done = std::exchange(actionFullAds_, nullptr);
    auto failed = std::exchange(actionFailed_, nullptr);
    if (shown) {
        if (done) {
            done();
            // Restarts the pacing interval once the callback has returned, so the time spent in
            // the ad does not count towards the next one.
            AdsManager::LastTimeShowAd(AdsManager::Now());
        }
    } else if (failed) {
        failed();
    }
    // A used or failed ad is replaced after half a second, through the same single reload slot as
    // the backoff.
    ReloadFallbackAfter(0.5f);
}

void GoogleMobileAdsManager::OnFallbackEvent(const engine::AdNetworkEvent& event) {
    switch (event.kind) {
        case Kind::Loaded:
            interstitialRetryAttempt_ = 0;
            return;
        case Kind::LoadFailed:
            ++interstitialRetryAttempt_;
            ReloadFallbackAfter(BackoffSeconds(interstitialRetryAttempt_));
            return;
        case Kind::Hidden:
            // The guard lets each showing finish once; a repeated Hidden would otherwise restart
            // game time and schedule another reload.
            if (fallbackShowing_) FinishFallback(true);
            return;
        case Kind::DisplayFailed:
            if (fallbackShowing_) FinishFallback(false);
            return;
        default:
            return;
    }
}

}  // namespace game
