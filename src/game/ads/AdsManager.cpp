/*
 * Decides when ads may run and passes requests on to MaxHelper, whose ready flags it reads. Awake
 * registers the component and starts the first pacing interval; Start or the data-loaded signal
 * then calls Init, depending on initAtStart. Interstitial and rewarded requests check for a
 * manager first, then the pacing clock or the connection, and finally hand the callback over by
 * move. SetStatus records outcomes in the session the static methods share and restarts the pacing
 * clock, which decides when IsTimeToShowAds next says yes.
 */
#include "game/ads/AdsManager.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/Engine.h"

#include "engine/core/Log.h"
#include "engine/services/IReachability.h"
#include "engine/services/Services.h"
#include "game/ads/MaxHelper.h"
#include "game/analytics/AppsflyerHelper.h"
#include "game/analytics/FirebaseManager.h"
#include "game/data/DataManager.h"
#include "game/events/EventDispatcher.h"
#include "game/events/Session.h"
#include "game/util/Util.h"

namespace game {
namespace {

using Attribution = AppsflyerHelper::eventId;

constexpr const char* kNull = "[AdsManager] NULL";

}  // namespace

void AdsManager::Describe(engine::Fields<AdsManager>& f) {
    f("adNetWork", &AdsManager::adNetWork)("initAtStart", &AdsManager::initAtStart);
}

// The session belongs to the current world, so callers need one to exist; Now() checks for it
// before coming here.
AdsSession& AdsManager::State() {
    return Session<AdsSession>();
}

// Null until Awake has registered a manager, so callers test the result or go through Missing()
// first.
AdsManager* AdsManager::instance() {
    return Live<AdsManager>().Get();
}

// The pacing runs on the engine's frame clock, not the wall, so a replay fed the recorded
// frame times paces its ads the same way.
AdsManager::Clock::time_point AdsManager::Now() {
    // The order matters: State() needs a world, so that check precedes the hand-set clock, and the
    // engine check precedes the frame clock. A frame time of 12.5 seconds becomes the time point
    // 12.5 seconds after the clock's epoch.
    if (!engine::World::HasCurrent()) return Clock::now();
    if (const auto& now = State().now) return now();
    if (!engine::Engine::HasCurrent()) return Clock::now();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(engine::Time::realtimeSinceStartup())));
}

AdMobile AdsManager::AdNetwork() {
    AdsManager* self = instance();
    // With no manager the answer is ADMOD, not the field's default MAX, so the tests for MAX in
    // IsReady, Load and HideMREC fail and those methods do nothing.
    return self ? self->adNetWork : AdMobile::ADMOD;
}

void AdsManager::Awake() {
    Live<AdsManager>().Reset(this);
    // No interstitial earlier than one pacing interval after start.
    State().lastTimeShowAd = Now();
    DataManager::OnDataLoaded().AddListener(*this, [this] { OnDataLoaded(); });
}

// One of two ways into Init: this one serves initAtStart, OnDataLoaded serves the opposite
// setting. Both test isInit() so that a network already started is left alone.
void AdsManager::Start() {
    if (initAtStart && Util::InternetConnection() && !isInit()) Init();
}

void AdsManager::OnDataLoaded() {
    if (initAtStart) return;
    if (!Util::InternetConnection())
        FirebaseManager::LogEvent("no_internet");
    else if (!isInit())
        Init();
}

const UserData* AdsManager::userData() {
    DataManager* data = DataManager::Existing();
    return data ? data->UserData() : nullptr;
}

const GameConfig* AdsManager::gameConfig() {
    DataManager* data = DataManager::Existing();
    // Points into the DataManager itself, so use it at once and do not keep it beyond that
    // object's life.
    return data ? &data->gameConfig : nullptr;
}

// False until both user data and config exist. The comparison is strict: with the last ad at 100 s
// and timePlayToShowAds at 30, a call at exactly 130 s still says no and the first later instant
// says yes.
bool AdsManager::IsTimeToShowAds() {
    const GameConfig* config = gameConfig();
    if (!userData() || !config) return false;
    const bool time =
        State().lastTimeShowAd + std::chrono::seconds(config->timePlayToShowAds) < Now();
    engine::Log::Info(time ? "Time to show Ads!" : "Not time to show Ads!");
    return time;
}

// Only the mediation network ever has an ad ready; the other choices serve none.
bool AdsManager::IsReady(AdType type) {
    MaxHelper* max = MaxHelper::instance();
    return AdNetwork() == AdMobile::MAX && max && max->Slot(type).isReady;
}

// The load is requested before the pacing check, so it can run while the interval is still
// counting down. Readiness is read once, so this call answers Fallback even if that load finishes
// at once.
InterstitialChoice AdsManager::ShouldShowInterstitial() {
    const bool ready = InterstitialIsReady();
    if (!ready) InterLoad();
    if (!IsTimeToShowAds()) return InterstitialChoice::None;
    return ready ? InterstitialChoice::Network : InterstitialChoice::Fallback;
}

bool AdsManager::IsConnected() {
    return engine::Services::Reachability().Kind() != engine::NetworkKind::None;
}

void AdsManager::Init() {
    AdsManager* self = instance();
    if (!self) {
        engine::Log::Error(kNull);
        return;
    }
    switch (self->adNetWork) {
        case AdMobile::ADMOD:
            engine::Log::Error("Admob.Init(); Not implement!!");
            return;
        case AdMobile::IRONSOURCE:
            // Nothing to start: that choice is not connected to any network.
            isInit(true);
            return;
        case AdMobile::MAX:
            // Set as the start begins, so a second caller does not start it twice.
            isInit(true);
            self->StartCoroutine(StartMaxAfterDelay());
            return;
    }
}

// Runs as a coroutine on the manager, so isInit() already reads true for the two seconds before
// MaxHelper::Init is called.
engine::Routine AdsManager::StartMaxAfterDelay() {
    co_await engine::WaitSeconds{2};
    MaxHelper::Init(false);
}

// Does nothing unless the network is MAX and has been started, so callers can ask without checking
// either.
void AdsManager::Load(AdType type) {
    if (AdNetwork() != AdMobile::MAX || !isInit()) return;
    if (MaxHelper* max = MaxHelper::instance()) max->Load(type);
}

// Returns true when the request is already answered and the caller must stop. Call it before
// onSuccess is moved from, or there is no callback left to answer.
bool AdsManager::Missing(const AdCallback& onSuccess) {
    if (instance()) return false;
    engine::Log::Error(kNull);
    if (onSuccess) onSuccess(AdEvent::NotAvailable);
    return true;
}

void AdsManager::ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                  const std::string& itemId) {
    isAdShowing(true);
    // Captures onSuccess by reference, so it works only until the callback is moved into
    // MaxHelper::Show at the end.
    auto answer = [&](AdEvent e) {
        if (onSuccess) onSuccess(e);
    };
    if (Missing(onSuccess)) return;
    // Pacing is tested before the attribution events, so requests turned away as too early are not
    // counted in them. This path also leaves the recorded status untouched.
    if (!IsTimeToShowAds()) return answer(AdEvent::NotTimeToShow);
    AppsflyerHelper::Log(Attribution::af_inters_logicgame);
    if (!InterstitialIsReady()) {
        InterLoad();
        // The caller hears first and the status listeners second; the no-connection path of
        // ShowVideoReward does it the other way round.
        answer(AdEvent::NotAvailable);
        SetStatus(AdType::Interstitial, AdEvent::NotAvailable, placementName, itemId);
        return;
    }
    AppsflyerHelper::Log(Attribution::af_inters_successfullyloaded);
    ShowNoticeOnLoading();
    // Ready means the mediation network has one: it gets a second to put it up.
    isShowCheckAOA(true);
    MaxHelper::Show(AdType::Interstitial, std::move(onSuccess), placementName, itemId, 1.0f);
}

// Rewarded videos skip the pacing check, since the player asks for them, but need a connection. An
// ad that is not ready does not end the request: a load is started and the wait passed to the
// network gives it time to arrive.
void AdsManager::ShowVideoReward(AdCallback onSuccess, const std::string& placementName,
                                 const std::string& itemId) {
    auto answer = [&](AdEvent e) {
        if (onSuccess) onSuccess(e);
    };
    if (Missing(onSuccess)) return;
    if (!IsConnected()) {
        engine::Log::Info(
            "Connection Error - Failed to connect to server. Please check your internet connection "
            "and try again!");
        SetStatus(AdType::VideoReward, AdEvent::NotInternet, placementName, itemId);
        return answer(AdEvent::NotInternet);
    }
    AppsflyerHelper::Log(Attribution::af_rewarded_logicgame);
    if (VideoRewaredIsReady()) {
        AppsflyerHelper::Log(Attribution::af_rewarded_successfullyloaded);
        ShowNoticeOnLoading();
    } else {
        RewardLoad();
    }
    // Ready or not, the network gets three seconds to put one up.
    constexpr float kWait = 3.0f;
    switch (AdNetwork()) {
        case AdMobile::ADMOD:
            engine::Log::Error("AdmobVideoReward.Show(onSuccess, placement);  Not implement!!");
            break;
        case AdMobile::IRONSOURCE:
            // Not connected: after the wait every request fails, so the game's failure
            // paths can be tried with it.
            isShowCheckAOA(true);
            // instance() is not null here, because Missing() has already returned for that case.
            instance()->StartCoroutine(FailAfter(kWait, std::move(onSuccess)));
            return;
        case AdMobile::MAX:
            isShowCheckAOA(true);
            return MaxHelper::Show(AdType::VideoReward, std::move(onSuccess), placementName, itemId,
                                   kWait);
    }
    // A network we cannot show still answers, so the caller never waits for nothing.
    if (onSuccess) onSuccess(AdEvent::NotAvailable);
}

// Takes the callback by value so the coroutine owns it across the wait; a reference would outlive
// the caller's argument.
engine::Routine AdsManager::FailAfter(float seconds, AdCallback onSuccess) {
    co_await engine::WaitSeconds{seconds};
    if (onSuccess) onSuccess(AdEvent::Fail);
}

void AdsManager::ShowMREC(AdCallback onSuccess, const std::string& placementName,
                          const std::string& itemId) {
    if (Missing(onSuccess)) return;
    if (AdNetwork() == AdMobile::MAX)
        return MaxHelper::ShowMREC(std::move(onSuccess), placementName, itemId);
    if (onSuccess) onSuccess(AdEvent::NotAvailable);
}

void AdsManager::HideMREC() {
    if (AdNetwork() == AdMobile::MAX) MaxHelper::HideMREC();
}

void AdsManager::OpenAdvertisedPage(const std::string& level) {
    auto* data = DataManager::Instance();
    auto* bus = EventDispatcher::Instance();
    auto entry =
        data ? data->stagesAsset.FindStage(level, 0, std::numeric_limits<std::int32_t>::max())
             : nullptr;
    if (!entry || !bus) {
        engine::Log::WarningF("[ADS] the tapped ad names no level we have: {}", level);
        return;
    }
    // A locked level only opens the list; the current stage selection stays as it was.
    if (!entry->isUnlocked) return bus->PostEvent(EventID::ShowListLevel);
    // Select the stage before posting, so that listeners of InitLevel find the new selection in
    // place.
    data->stagesAsset.StageSelect(entry->index);
    bus->PostEvent(EventID::HideListLevel);
    bus->PostEvent(EventID::InitLevel);
}

engine::AdFormat AdsManager::ReservedBand() {
    const MaxHelper* max = MaxHelper::instance();
    // Without a MaxHelper there is no rectangle to be up, so the banner's band is the answer.
    return max && max->mrecIsShowing ? engine::AdFormat::MRec : engine::AdFormat::Banner;
}

// Records the latest outcome and tells the listeners; without a manager nothing is recorded or
// sent.
void AdsManager::SetStatus(AdType adType, AdEvent adEvent, const std::string& placementName,
                           const std::string& itemId) {
    if (!instance()) return;
    AdsSession& state = State();
    state.currentType = adType;
    state.currentEvent = adEvent;
    state.currentPlacement = placementName;
    state.currentItem = itemId;
    // Close and Success both restart the interval, whatever the ad type, so a rewarded video also
    // delays the next interstitial. With a 30-second interval, Success at 100 s and Close at 115 s
    // allow one after 145 s. Failures leave the clock alone, so they cost no extra wait.
    if (adEvent == AdEvent::Close) state.lastTimeShowAd = Now();
    if (adEvent == AdEvent::Success) {
        state.lastTimeShowAd = Now();
        state.totalTimePlay = 0;
        ++state.totalSuccess;
    }
    // Invoked after the fields are written, so a listener that reads currentEvent() or the pacing
    // clock sees this status and not the previous one.
    state.onStateChanged.Invoke(adType, adEvent, placementName, itemId);
    engine::Log::InfoF("{} {} {} {}", engine::EnumName(adType), engine::EnumName(adEvent),
                       placementName, itemId);
}

void AdsManager::ShowNoticeOnLoading() {
    engine::Log::Info("Time to show ads... please wait!");
}

// Only the three failure events listed produce a message; other events pass silently.
void AdsManager::ShowNoticeOnFail(AdEvent event) {
    switch (event) {
        case AdEvent::Fail:
            engine::Log::Error("Something wrong, please try again...!");
            return;
        case AdEvent::NotAvailable:
            engine::Log::Error("Video not ready, please try again...!");
            return;
        case AdEvent::NotInternet:
            engine::Log::Error("Please check your internet connection...!");
            return;
        default:
            return;
    }
}

void AdsManager::TestInterstitial() {
    // The earliest time point makes the interval count as elapsed. IsTimeToShowAds still needs
    // user data and config, so without them the test answers NotTimeToShow.
    State().lastTimeShowAd = Clock::time_point::min();
    State().totalTimePlay = 9999;
    ShowInterstitial(
        [](AdEvent e) { engine::Log::InfoF("Test Interstitial: {}", engine::EnumName(e)); },
        "TestInterstitialName", "TestInterstitialId");
}

void AdsManager::TestVideoReward() {
    State().lastTimeShowAd = Clock::time_point::min();
    State().totalTimePlay = 9999;
    ShowVideoReward(
        [](AdEvent e) { engine::Log::InfoF("Test VideoReward: {}", engine::EnumName(e)); },
        "TestVideoRewardName", "TestVideoRewardId");
}

}  // namespace game
