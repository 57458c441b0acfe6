#include "game/ads/MaxHelper.h"

#include "engine/core/Log.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/Services.h"
#include "game/analytics/AppsflyerHelper.h"
#include "game/data/ServiceSettings.h"
#include "game/util/Util.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::AdNetworkEvent;
using Kind = engine::AdNetworkEventKind;

engine::IAdNetwork& Network() {
    return engine::Services::AdNetwork();
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::AppOpen:
            return "APP_OPEN";
    }
    return "UNKNOWN";
}

}  // namespace

void MaxHelper::Describe(engine::Fields<MaxHelper>& f) {
    f("units", &MaxHelper::units)("interCountMax", &MaxHelper::interCountMax)(
        "rewardCountMax", &MaxHelper::rewardCountMax);
}

void MaxHelper::Awake() {
    if (units.sdkKey.empty() && units.interstitial.empty()) units = ServiceSettings::Get().max;
    AdsBase::Awake();
}

void MaxHelper::OnDestroy() {
    listener_.Disconnect();
    AdsBase::OnDestroy();
}

void MaxHelper::Init(bool isDebug) {
    TAG = "[MAX] ";
    MaxHelper* self = instance();
    if (!self) {
        engine::Log::ErrorF("{}instance NULL", TAG);
        return;
    }
    if (!self->listener_.Connected()) {
        engine::Ref<MaxHelper> ref(self);
        self->listener_ = Network().AddListener([ref](const AdNetworkEvent& event) {
            if (MaxHelper* helper = ref.Get()) helper->OnNetworkEvent(event);
        });
    }
    Network().Initialise(self->units.sdkKey);
    engine::Log::InfoF("{}Init: {}", TAG, isDebug ? "debug" : "release");
}

void MaxHelper::OnNetworkEvent(const AdNetworkEvent& event) {
    if (event.kind == Kind::Initialised) return OnSdkInitialised();
    if (!IsOwnUnit(event.format, event.unitId)) return;
    if (event.kind == Kind::RevenuePaid) return RevenueReport(event);
    // Our own ads advertise our own pages: a tap on one leads there.
    if (event.kind == Kind::Clicked && !event.landing.empty())
        AdsManager::OpenAdvertisedPage(event.landing);
    switch (event.format) {
        case AdFormat::Rewarded:
            return OnRewardEvent(event);
        case AdFormat::Interstitial:
            return OnInterEvent(event);
        case AdFormat::Banner:
            return OnBannerEvent(event);
        case AdFormat::MRec:
            return OnMrecEvent(event);
        case AdFormat::AppOpen:
            return;
    }
}

bool MaxHelper::IsOwnUnit(AdFormat format, const std::string& unitId) {
    switch (format) {
        case AdFormat::Interstitial:
            return unitId == InterUnitId;
        case AdFormat::Rewarded:
            return unitId == RewardUnitId;
        case AdFormat::Banner:
            return unitId == BannerUnitId;
        case AdFormat::MRec:
            return unitId == MrecUnitId;
        case AdFormat::AppOpen:
            return false;
    }
    return false;
}

void MaxHelper::OnSdkInitialised() {
    if (isInit) return;
    isInit = true;
    After(5, [](MaxHelper& self) { self.RewardInit(); });
    After(4, [](MaxHelper& self) { self.InterInit(); });
    After(3, [](MaxHelper& self) { self.InitBanner(); });
    After(7, [](MaxHelper& self) { self.InitMREC(); });
}

void MaxHelper::RewardInit() {
    rewardInitDone_ = true;
    engine::Log::Info("[MAX]: RewardInit");
    RewardLoad();
}

void MaxHelper::OnRewardEvent(const AdNetworkEvent& event) {
    if (!rewardInitDone_ && event.kind != Kind::Hidden) return;
    switch (event.kind) {
        case Kind::Loaded:
            engine::Log::InfoF("{}AdLoadedEvent: {}", TAG, event.unitId);
            return RewardOnReady();
        case Kind::LoadFailed:
            engine::Log::InfoF("{}AdLoadFailedEvent: {}", TAG, event.unitId);
            return RewardOnLoadFailed(event.error, event.unitId);
        case Kind::DisplayFailed:
            engine::Log::InfoF("{}AdFailedToDisplayEvent: {}", TAG, event.unitId);
            return RewardOnLoadFailed(event.error, event.unitId);
        case Kind::RewardReceived:
            engine::Log::InfoF("{}AdReceivedRewardEvent: {}", TAG, event.unitId);
            return RewardOnShowSuscess(event.unitId);
        case Kind::Hidden:
            engine::Log::InfoF("{}AdHiddenEvent: {}", TAG, event.unitId);
            return RewardOnClose();
        case Kind::Clicked:
            return RewardOnClick();
        default:
            return;
    }
}

bool MaxHelper::NeedsLoad(AdType type, AdFormat format, const std::string& unitId) {
    if (!Util::InternetConnection()) {
        AdsManager::SetStatus(type, AdEvent::NotInternet, "", "");
        return false;
    }
    AdsManager::SetStatus(type, AdEvent::Load, "", "");
    return !Network().IsReady(format, unitId);
}

void MaxHelper::RewardLoad() {
    if (NeedsLoad(AdType::VideoReward, AdFormat::Rewarded, RewardUnitId))
        Network().Load(AdFormat::Rewarded, RewardUnitId);
}

void MaxHelper::RewardOnReady() {
    RewardIsReady = Network().IsReady(AdFormat::Rewarded, RewardUnitId);
    RewardCountTry = 0;
    engine::Log::InfoF("{}RewardOnReady {}", TAG, RewardIsReady);
}

void MaxHelper::InterInit() {
    interInitDone_ = true;
    engine::Log::Info("[MAX]: InterInit");
    InterLoad();
}

void MaxHelper::OnInterEvent(const AdNetworkEvent& event) {
    if (!interInitDone_ && event.kind != Kind::Hidden) return;
    switch (event.kind) {
        case Kind::Loaded:
            InterOnReady();
            FirebaseManager::LogEvent(FEATURE_AD_INTER_LOAD{});
            return;
        case Kind::LoadFailed:
            return InterOnLoadFailed(event.unitId);
        case Kind::Displayed:
            return InterOnShowSuscess();
        case Kind::DisplayFailed:
            return InterOnLoadFailed(event.unitId);
        case Kind::Clicked:
            return InterOnClick();
        case Kind::Hidden:
            return InterOnClose();
        default:
            return;
    }
}

void MaxHelper::InterLoad() {
    if (!NeedsLoad(AdType::Interstitial, AdFormat::Interstitial, InterUnitId)) return;
    engine::Log::Info("[MAX]: InterLoad cuz not ready");
    Network().Load(AdFormat::Interstitial, InterUnitId);
}

void MaxHelper::InterOnReady() {
    InterIsReady = Network().IsReady(AdFormat::Interstitial, InterUnitId);
    InterCountTry = 0;
    engine::Log::InfoF("{}InterOnReady {}", TAG, InterIsReady);
}

void MaxHelper::InitBanner() {
    engine::Log::InfoF("{}BannerInit", TAG);
    LoadBanner();
}

void MaxHelper::LoadBanner() {
    if (!Util::InternetConnection()) {
        AdsManager::SetStatus(AdType::Banner, AdEvent::NotInternet, "", "");
        return;
    }
    AdsManager::SetStatus(AdType::Banner, AdEvent::Load, "", "");
    engine::Log::InfoF("{}CreateBanner", TAG);
    Network().Load(AdFormat::Banner, BannerUnitId);
    if (!mrecIsShowing) Network().Show(AdFormat::Banner, BannerUnitId, "");
    FirebaseManager::LogEvent("show_ads_banner");
}

void MaxHelper::OnBannerEvent(const AdNetworkEvent& event) {
    if (event.kind == Kind::Loaded) bannerIsLoaded = true;
}

void MaxHelper::InitMREC() {
    mrecCreated_ = true;
    Network().Load(AdFormat::MRec, MrecUnitId);
    engine::Log::Info("[MAX]: MRECInit");
}

void MaxHelper::OnMrecEvent(const AdNetworkEvent& event) {
    if (event.kind == Kind::Loaded) FirebaseManager::LogEvent(FEATURE_AD_MREC_LOAD{});
    if (event.kind == Kind::Clicked) MRECOnClick();
}

void MaxHelper::ShowMREC(AdCallback onSuccess, const std::string& placementName,
                         const std::string& itemId) {
    MaxHelper* self = instance();
    if (!self) {
        if (onSuccess) onSuccess(AdEvent::Fail);
        engine::Log::ErrorF("{}instance NULL", TAG);
        return;
    }
    engine::Log::InfoF("{}ShowMREC -> Ready", TAG);
    self->MRECShow(std::move(onSuccess), placementName, itemId);
    self->mrecIsShowing = true;
    Network().Show(AdFormat::MRec, MrecUnitId, placementName);
    Network().Hide(AdFormat::Banner, BannerUnitId);
    FirebaseManager::LogEvent(FEATURE_AD_MREC_SHOW{});
}

void MaxHelper::HideMREC() {
    MaxHelper* self = instance();
    if (!self) return;
    self->mrecIsShowing = false;
    Network().Hide(AdFormat::MRec, MrecUnitId);
    Network().Show(AdFormat::Banner, BannerUnitId, "");
}

bool MaxHelper::RefuseWhileShowing(const AdCallback& onSuccess, AdType type,
                                   const std::string& placementName, const std::string& itemId) {
    MaxHelper* self = instance();
    if (!self || !self->FullScreenShowing()) return false;
    engine::Log::WarningF("{}an ad is already on screen", TAG);
    AdsManager::SetStatus(type, AdEvent::NotAvailable, placementName, itemId);
    if (onSuccess) onSuccess(AdEvent::NotAvailable);
    return true;
}

void MaxHelper::ShowAfterWait(bool rewarded, AdCallback onSuccess, const std::string& placementName,
                              const std::string& itemId, float waitAvaibale) {
    MaxHelper* self = instance();
    if (!self) {
        engine::Log::ErrorF("{}instance NULL", TAG);
        if (onSuccess) onSuccess(AdEvent::NotAvailable);
        return;
    }
    self->StartCoroutine(self->WaitReady(
        waitAvaibale, [rewarded] { return rewarded ? RewardIsReady : InterIsReady; },
        [rewarded, onSuccess = std::move(onSuccess), placementName, itemId]() mutable {
            ShowNow(rewarded, std::move(onSuccess), placementName, itemId);
        }));
}

void MaxHelper::ShowNow(bool rewarded, AdCallback onSuccess, const std::string& placementName,
                        const std::string& itemId) {
    MaxHelper* self = instance();
    if (!self) {
        if (onSuccess) onSuccess(AdEvent::Fail);
        engine::Log::ErrorF("{}instance NULL", TAG);
        return;
    }
    const AdType type = rewarded ? AdType::VideoReward : AdType::Interstitial;
    const AdFormat format = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    const std::string& unit = rewarded ? RewardUnitId : InterUnitId;
    const char* what = rewarded ? "ShowRewarded" : "ShowInterstitial";
    if (RefuseWhileShowing(onSuccess, type, placementName, itemId)) return;
    if (Network().IsReady(format, unit)) {
        engine::Log::InfoF("{}{} -> Ready", TAG, what);
        if (rewarded)
            self->RewardShow(std::move(onSuccess), placementName, itemId);
        else
            self->InterShow(std::move(onSuccess), placementName, itemId);
        Network().Show(format, unit, placementName);
        return;
    }
    engine::Log::ErrorF("{}{} -> Not Ready", TAG, what);
    AdsManager::SetStatus(type, AdEvent::NotAvailable, placementName, itemId);
    if (onSuccess) onSuccess(AdEvent::NotAvailable);
    // A fresh series of retries starts with this load.
    if (rewarded) {
        RewardCountTry = 0;
        self->RewardLoad();
    } else {
        InterCountTry = 0;
        self->InterLoad();
    }
}

void MaxHelper::RevenueReport(const AdNetworkEvent& event) {
    const std::array<engine::AnalyticsParam, 6> params{{
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", event.networkName},
        {"ad_unit_name", event.unitId},
        {"ad_format", std::string(FormatName(event.format))},
        {"value", event.revenue},
        {"currency", std::string("USD")},
    }};
    engine::Services::Analytics().LogEvent("ad_impression", params);
    engine::Services::Analytics().LogEvent("ad_impression_abi", params);
    AppsflyerHelper::LogRevenue(event.networkName, "AppLovinMax", event.revenue, event.unitId,
                                FormatName(event.format));
}

}  // namespace game
