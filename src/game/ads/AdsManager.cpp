#include "game/ads/AdsManager.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/loop/Engine.h"

#include "engine/core/Log.h"
#include "engine/services/IReachability.h"
#include "engine/services/Services.h"
#include "game/ads/IronHelper.h"
#include "game/ads/MaxHelper.h"
#include "game/analytics/AppsflyerHelper.h"
#include "game/analytics/FirebaseManager.h"
#include "game/data/DataManager.h"
#include "game/events/EventDispatcher.h"
#include "game/util/Util.h"

namespace game {
namespace {

using Attribution = AppsflyerHelper::eventId;

AdsManager::Clock::time_point (*g_now)() = nullptr;

constexpr const char* kNull = "[AdsManager] NULL";

}  // namespace

void AdsManager::Describe(engine::Fields<AdsManager>& f) {
    f("adNetWork", &AdsManager::adNetWork)("initAtStart", &AdsManager::initAtStart);
}

void AdsManager::SetNow(Clock::time_point (*now)()) {
    g_now = now;
}

// The pacing runs on the engine's frame clock, not the wall, so a replay fed the recorded
// frame times paces its ads the same way.
AdsManager::Clock::time_point AdsManager::Now() {
    if (g_now) return g_now();
    if (!engine::Engine::HasCurrent()) return Clock::now();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(engine::Time::realtimeSinceStartup())));
}

AdMobile AdsManager::AdNetwork() {
    AdsManager* self = instance();
    return self ? self->adNetWork : AdMobile::ADMOD;
}

void AdsManager::ResetState() {
    lastTimeShowAd_ = Now();
    totalTimePlay_ = 0;
    totalSuccess_ = 0;
    currentType_ = AdType::Interstitial;
    currentEvent_ = AdEvent::NotAvailable;
    currentPlacement_.clear();
    currentItem_.clear();
    isAdShowing_ = false;
    isShowCheckAOA_ = false;
    isInit_ = false;
}

void AdsManager::Awake() {
    instance_.Reset(this);
    ResetState();
    DataManager::OnDataLoaded().AddListener(*this, [this] { OnDataLoaded(); });
}

void AdsManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void AdsManager::Start() {
    if (initAtStart && Util::InternetConnection() && !isInit_) Init();
}

void AdsManager::OnDataLoaded() {
    if (initAtStart) return;
    if (!Util::InternetConnection())
        FirebaseManager::LogEvent("no_internet");
    else if (!isInit_)
        Init();
}

const UserData* AdsManager::userData() {
    DataManager* data = DataManager::Existing();
    return data ? data->UserData() : nullptr;
}

const GameConfig* AdsManager::gameConfig() {
    DataManager* data = DataManager::Existing();
    return data ? &data->gameConfig : nullptr;
}

bool AdsManager::IsTimeToShowAds() {
    const GameConfig* config = gameConfig();
    if (!userData() || !config) return false;
    const bool time = lastTimeShowAd_ + std::chrono::seconds(config->timePlayToShowAds) < Now();
    engine::Log::Info(time ? "Time to show Ads!" : "Not time to show Ads!");
    return time;
}

// The chosen adapter's ready flag; MAX asks for a load when it has nothing.
bool AdsManager::AdapterReady(bool rewarded) {
    switch (AdNetwork()) {
        case AdMobile::ADMOD:
            return false;
        case AdMobile::IRONSOURCE:
            return rewarded ? IronHelper::RewardIsReady : IronHelper::InterIsReady;
        case AdMobile::MAX:
            if (rewarded ? MaxHelper::RewardIsReady : MaxHelper::InterIsReady) return true;
            rewarded ? RewardLoad() : InterLoad();
            return false;
    }
    return false;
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
            isInit_ = true;
            IronHelper::Init(false);
            return;
        case AdMobile::MAX:
            // Set as the start begins, so a second caller does not start it twice.
            isInit_ = true;
            self->StartCoroutine(StartMaxAfterDelay());
            return;
    }
}

engine::Routine AdsManager::StartMaxAfterDelay() {
    co_await engine::WaitSeconds{2};
    MaxHelper::Init(false);
}

void AdsManager::InterLoad() {
    if (AdNetwork() != AdMobile::MAX || !isInit_) return;
    if (MaxHelper* max = MaxHelper::instance()) max->InterLoad();
}

void AdsManager::RewardLoad() {
    if (AdNetwork() != AdMobile::MAX || !isInit_) return;
    if (MaxHelper* max = MaxHelper::instance()) max->RewardLoad();
}

bool AdsManager::Missing(const AdCallback& onSuccess) {
    if (instance()) return false;
    engine::Log::Error(kNull);
    if (onSuccess) onSuccess(AdEvent::NotAvailable);
    return true;
}

void AdsManager::ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                  const std::string& itemId) {
    isAdShowing_ = true;
    auto answer = [&](AdEvent e) {
        if (onSuccess) onSuccess(e);
    };
    if (Missing(onSuccess)) return;
    if (!IsTimeToShowAds()) return answer(AdEvent::NotTimeToShow);
    AppsflyerHelper::Log(Attribution::af_inters_logicgame);
    if (!InterstitialIsReady()) {
        answer(AdEvent::NotAvailable);
        SetStatus(AdType::Interstitial, AdEvent::NotAvailable, placementName, itemId);
        return;
    }
    AppsflyerHelper::Log(Attribution::af_inters_successfullyloaded);
    ShowNoticeOnLoading();
    HandOver(false, std::move(onSuccess), placementName, itemId);
}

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
    }
    HandOver(true, std::move(onSuccess), placementName, itemId);
}

void AdsManager::HandOver(bool rewarded, AdCallback onSuccess, const std::string& placementName,
                          const std::string& itemId) {
    switch (AdNetwork()) {
        case AdMobile::ADMOD:
            engine::Log::Error(
                rewarded ? "AdmobVideoReward.Show(onSuccess, placement);  Not implement!!"
                         : "AdmobInterstitial.Show(onSuccess, placementName); Not implement!!");
            break;
        case AdMobile::IRONSOURCE:
            isShowCheckAOA_ = true;
            if (rewarded)
                return IronHelper::ShowRewarded(std::move(onSuccess), placementName, itemId, 3.0f);
            return IronHelper::ShowInterstitial(std::move(onSuccess), placementName, itemId, 1.0f);
        case AdMobile::MAX:
            isShowCheckAOA_ = true;
            if (rewarded)
                return MaxHelper::ShowRewarded(std::move(onSuccess), placementName, itemId, 3.0f);
            return MaxHelper::ShowInterstitial(std::move(onSuccess), placementName, itemId, 1.0f);
    }
    // A network we cannot show still answers, so the caller never waits for nothing.
    if (onSuccess) onSuccess(AdEvent::NotAvailable);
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
    if (!entry->isUnlocked) return bus->PostEvent(EventID::ShowListLevel);
    data->stagesAsset.StageSelect(entry->index);
    bus->PostEvent(EventID::HideListLevel);
    bus->PostEvent(EventID::InitLevel);
}

engine::AdFormat AdsManager::ReservedBand() {
    const MaxHelper* max = MaxHelper::instance();
    return max && max->mrecIsShowing ? engine::AdFormat::MRec : engine::AdFormat::Banner;
}

void AdsManager::SetStatus(AdType adType, AdEvent adEvent, const std::string& placementName,
                           const std::string& itemId) {
    if (!instance()) return;
    currentType_ = adType;
    currentEvent_ = adEvent;
    currentPlacement_ = placementName;
    currentItem_ = itemId;
    if (adEvent == AdEvent::Close) lastTimeShowAd_ = Now();
    if (adEvent == AdEvent::Success) {
        lastTimeShowAd_ = Now();
        totalTimePlay_ = 0;
        ++totalSuccess_;
    }
    OnStateChanged.Invoke(adType, adEvent, placementName, itemId);
    engine::Log::InfoF("{} {} {} {}", engine::EnumName(adType), engine::EnumName(adEvent),
                       placementName, itemId);
}

void AdsManager::ShowNoticeOnLoading() {
    engine::Log::Info("Time to show ads... please wait!");
}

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
    lastTimeShowAd_ = Clock::time_point::min();
    totalTimePlay_ = 9999;
    ShowInterstitial(
        [](AdEvent e) { engine::Log::InfoF("Test Interstitial: {}", engine::EnumName(e)); },
        "TestInterstitialName", "TestInterstitialId");
}

void AdsManager::TestVideoReward() {
    lastTimeShowAd_ = Clock::time_point::min();
    totalTimePlay_ = 9999;
    ShowVideoReward(
        [](AdEvent e) { engine::Log::InfoF("Test VideoReward: {}", engine::EnumName(e)); },
        "TestVideoRewardName", "TestVideoRewardId");
}

}  // namespace game
