/*
 * Runs four ad formats through the engine's ad network from one slot table indexed by AdType.
 * Awake fills the slots, Init attaches the listener and starts the network, and the Initialised
 * event schedules each format's first load. After that, show requests wait on a slot's ready flag
 * and store the caller's callback in the slot. Network events, matched to a slot by format and
 * unit id, update the flag, give the stored answer and start the next load. The slots' `showing`
 * flags and the game's time scale have to change together, or the game stays frozen.
 */
#include "game/ads/MaxHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/IAnalytics.h"
#include "engine/services/Services.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AppsflyerHelper.h"
#include "game/analytics/FirebaseManager.h"
#include "game/data/ServiceSettings.h"
#include "game/events/Session.h"
#include "game/util/Util.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::AdNetworkEvent;
using Kind = engine::AdNetworkEventKind;

constexpr const char* TAG = "[MAX] ";

// The formats in table order (by AdType): the network's format, the unit in the settings,
// the names in the log, and the seconds each waits after the network came up before its
// first load.
struct FormatRow {
    AdType type;
    AdFormat format;
    // A pointer to member, so Awake can read each id with `units.*row.unit` from whichever AdUnits
    // is in use.
    std::string AdUnits::*unit;
    const char* name;
    const char* show;
    float startAfter;
};
// Row() indexes this table with the numeric value of AdType, so a row out of enum order would pair
// a format with another one's names. The delays stagger the first loads: banner at 3 seconds,
// interstitial at 4, rewarded at 5, MREC at 7.
constexpr std::array<FormatRow, 4> kFormats{{
    {AdType::Interstitial, AdFormat::Interstitial, &AdUnits::interstitial, "Inter",
     "ShowInterstitial", 4},
    {AdType::VideoReward, AdFormat::Rewarded, &AdUnits::rewarded, "Reward", "ShowRewarded", 5},
    {AdType::Banner, AdFormat::Banner, &AdUnits::banner, "Banner", "ShowBanner", 3},
    {AdType::MREC, AdFormat::MRec, &AdUnits::mrec, "MREC", "ShowMREC", 7},
}};

const FormatRow& Row(AdType type) {
    return kFormats[static_cast<std::size_t>(type)];
}

engine::IAdNetwork& Network() {
    return engine::Services::AdNetwork();
}

// Game time stands still while a full-screen ad shows.
void PauseApp(bool pause) {
    // Sets the scale outright instead of restoring an earlier value, so an unpause leaves it at 1.
    // Retry delays and ready waits count game time, so they stand still during an ad too.
    engine::Time::timeScale(pause ? 0.f : 1.f);
}

// These labels go into the revenue reports and are separate from the log names in kFormats;
// changing one changes the reported data.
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

MaxHelper* MaxHelper::instance() {
    return Live<MaxHelper>().Get();
}

void MaxHelper::Awake() {
    // The build settings replace the whole set, and only when both of these ids are empty. A scene
    // that fills in either one keeps all its own units, blank ones included.
    if (units.sdkKey.empty() && units.interstitial.empty()) units = ServiceSettings::Get().max;
    for (const FormatRow& row : kFormats) {
        AdSlot& slot = Slot(row.type);
        slot.type = row.type;
        slot.format = row.format;
        slot.unitId = units.*row.unit;
    }
    // Copied once: a later change to interCountMax or rewardCountMax does not reach the slots.
    Slot(AdType::Interstitial).countMax = interCountMax;
    Slot(AdType::VideoReward).countMax = rewardCountMax;
    Live<MaxHelper>().Reset(this);
}

void MaxHelper::OnDestroy() {
    listener_.Disconnect();
    // With the listener gone, no close event can restart game time any more, so an ad still on
    // screen has to be unpaused here.
    if (FullScreenShowing()) PauseApp(false);
}

// Only these two slots count, because BeginShow never raises `showing` for an MREC, which leaves
// the game running.
bool MaxHelper::FullScreenShowing() const {
    return Slot(AdType::Interstitial).showing || Slot(AdType::VideoReward).showing;
}

void MaxHelper::Init(bool isDebug) {
    MaxHelper* self = instance();
    if (!self) {
        engine::Log::ErrorF("{}instance NULL", TAG);
        return;
    }
    // A repeated Init keeps the one listener. A second one would handle each event twice, for
    // example scheduling two retries for one failure.
    if (!self->listener_.Connected()) {
        engine::Ref<MaxHelper> ref(self);
        self->listener_ = Network().AddListener([ref](const AdNetworkEvent& event) {
            if (MaxHelper* helper = ref.Get()) helper->OnNetworkEvent(event);
        });
    }
    // Called after the listener is attached, so an Initialised event raised during this call is
    // not missed.
    Network().Initialise(self->units.sdkKey);
    engine::Log::InfoF("{}Init: {}", TAG, isDebug ? "debug" : "release");
}

// Format and unit id must both match. The network also serves ads that are not ours, such as the
// fallback interstitial with its own unit id; their events give nullptr here and are dropped by
// the caller.
AdSlot* MaxHelper::OwnSlot(AdFormat format, const std::string& unitId) {
    for (AdSlot& slot : slots_)
        if (slot.format == format && slot.unitId == unitId) return &slot;
    return nullptr;
}

void MaxHelper::OnNetworkEvent(const AdNetworkEvent& event) {
    // Handled before the slot lookup, since this event concerns the network as a whole and the
    // lookup could discard it.
    if (event.kind == Kind::Initialised) return OnSdkInitialised();
    AdSlot* slot = OwnSlot(event.format, event.unitId);
    if (!slot) return;
    // Revenue is reported for all four formats and leaves here, so it never depends on whether the
    // format has started.
    if (event.kind == Kind::RevenuePaid) return RevenueReport(event);
    // Our own ads advertise our own pages: a tap on one leads there.
    if (event.kind == Kind::Clicked && !event.landing.empty())
        AdsManager::OpenAdvertisedPage(event.landing);
    switch (slot->type) {
        case AdType::Interstitial:
        case AdType::VideoReward:
            return OnFullScreenEvent(*slot, event);
        case AdType::Banner:
            if (event.kind == Kind::Loaded) bannerIsLoaded = true;
            return;
        case AdType::MREC:
            if (event.kind == Kind::Loaded) FirebaseManager::LogEvent(FEATURE_AD_MREC_LOAD{});
            if (event.kind == Kind::Clicked) OnClick(*slot);
            return;
    }
}

void MaxHelper::OnSdkInitialised() {
    // A repeated Initialised event would otherwise schedule a second round of first loads.
    if (isInit) return;
    isInit = true;
    for (const FormatRow& row : kFormats)
        After(row.startAfter,
              [type = row.type](MaxHelper& self) { self.StartFormat(self.Slot(type)); });
}

void MaxHelper::StartFormat(AdSlot& slot) {
    // Raised before the load is requested, because OnFullScreenEvent ignores load results for a
    // slot that has not started.
    slot.started = true;
    switch (slot.type) {
        case AdType::Interstitial:
        case AdType::VideoReward:
            engine::Log::InfoF("[MAX]: {}Init", Row(slot.type).name);
            return Load(slot.type);
        case AdType::Banner:
            engine::Log::InfoF("{}BannerInit", TAG);
            return LoadBanner();
        case AdType::MREC:
            // Unlike the other formats, the MREC goes straight to the network, with no connection
            // check and no Load status.
            Network().Load(AdFormat::MRec, slot.unitId);
            engine::Log::Info("[MAX]: MRECInit");
            return;
    }
}

// A full-screen format's events count only once the format has started; a close always
// counts, so the game never stays paused.
void MaxHelper::OnFullScreenEvent(AdSlot& slot, const AdNetworkEvent& event) {
    if (!slot.started && event.kind != Kind::Hidden) return;
    const bool rewarded = slot.type == AdType::VideoReward;
    switch (event.kind) {
        case Kind::Loaded:
            engine::Log::InfoF("{}AdLoadedEvent: {}", TAG, event.unitId);
            OnReady(slot);
            if (!rewarded) FirebaseManager::LogEvent(FEATURE_AD_INTER_LOAD{});
            return;
        case Kind::LoadFailed:
            engine::Log::InfoF("{}AdLoadFailedEvent: {}", TAG, event.unitId);
            return OnLoadFailed(slot, event.error, event.unitId);
        // BeginShow has already paused the game and stored the callback by now, so the failure
        // path must also undo the pause and answer Fail.
        case Kind::DisplayFailed:
            // Retried like a failed load.
            engine::Log::InfoF("{}AdFailedToDisplayEvent: {}", TAG, event.unitId);
            return OnLoadFailed(slot, event.error, event.unitId);
        case Kind::Displayed:
            // An interstitial has done its job once it is on screen...
            if (!rewarded) OnShowSuccess(slot);
            return;
        case Kind::RewardReceived:
            // ...a rewarded video once it has run to its end.
            engine::Log::InfoF("{}AdReceivedRewardEvent: {}", TAG, event.unitId);
            if (rewarded) OnShowSuccess(slot);
            return;
        case Kind::Hidden:
            engine::Log::InfoF("{}AdHiddenEvent: {}", TAG, event.unitId);
            return OnClose(slot);
        case Kind::Clicked:
            return OnClick(slot);
        default:
            return;
    }
}

void MaxHelper::Load(AdType type) {
    AdSlot& slot = Slot(type);
    // Being offline ends the chain: no retry is scheduled from here. In this class the next
    // attempt comes from a ShowNow that finds no ad, or from the close of an ad.
    if (!Util::InternetConnection()) {
        AdsManager::SetStatus(type, AdEvent::NotInternet, "", "");
        return;
    }
    AdsManager::SetStatus(type, AdEvent::Load, "", "");
    if (Network().IsReady(slot.format, slot.unitId)) return;
    engine::Log::InfoF("[MAX]: {}Load cuz not ready", Row(type).name);
    Network().Load(slot.format, slot.unitId);
}

void MaxHelper::OnReady(AdSlot& slot) {
    // Read back from the network instead of assumed true. Clearing countTry makes the retry limit
    // count failures in a row, not failures in total.
    slot.isReady = Network().IsReady(slot.format, slot.unitId);
    slot.countTry = 0;
    engine::Log::InfoF("{}{}OnReady {}", TAG, Row(slot.type).name, slot.isReady);
}

void MaxHelper::LoadBanner() {
    const AdSlot& banner = Slot(AdType::Banner);
    if (!Util::InternetConnection()) {
        AdsManager::SetStatus(AdType::Banner, AdEvent::NotInternet, "", "");
        return;
    }
    AdsManager::SetStatus(AdType::Banner, AdEvent::Load, "", "");
    engine::Log::InfoF("{}CreateBanner", TAG);
    Network().Load(AdFormat::Banner, banner.unitId);
    // Shown without waiting for the Loaded event. While an MREC is up the banner stays hidden, and
    // HideMREC shows it later.
    if (!mrecIsShowing) Network().Show(AdFormat::Banner, banner.unitId, "");
    FirebaseManager::LogEvent("show_ads_banner");
}

void MaxHelper::BeginShow(AdSlot& slot, AdCallback onSuccess, const std::string& placementName,
                          const std::string& itemId) {
    slot.answer = std::move(onSuccess);
    // Kept in the slot because the Success, Close, Click and Fail statuses are reported from later
    // events, which do not carry these names.
    slot.placement = placementName;
    slot.itemId = itemId;
    AdsManager::SetStatus(slot.type, AdEvent::Show, placementName, itemId);
    // An MREC does not take over the screen, so it neither pauses the game nor blocks full-screen
    // ads.
    if (slot.type == AdType::MREC) return;
    slot.showing = true;
    // A rewarded video starts the interstitial's reloads afresh too.
    if (slot.type == AdType::VideoReward) Slot(AdType::Interstitial).countTry = 0;
    PauseApp(true);
}

// Gives a request its one answer; later calls find the slot empty and do nothing. An interstitial
// gets Success when displayed, so the Close from its Hidden event goes nowhere. A rewarded video
// closed early has had no Success, so Close is what its caller receives.
void MaxHelper::Answer(AdSlot& slot, AdEvent event) {
    if (!slot.answer) return;
    // The callback is moved out and the slot cleared before the call. If the callback starts
    // another show, the answer that show stores is neither wiped nor called by mistake. The
    // explicit nullptr is needed because a moved-from std::function has an unspecified state.
    AdCallback once = std::move(slot.answer);
    slot.answer = nullptr;
    once(event);
}

// The ad is normally still on screen when the caller hears Success, with game time at 0 until
// OnClose, so a callback's game-time delays start to run only after the close.
void MaxHelper::OnShowSuccess(AdSlot& slot) {
    AdsManager::SetStatus(slot.type, AdEvent::Success, slot.placement, slot.itemId);
    Answer(slot, AdEvent::Success);
}

void MaxHelper::OnClose(AdSlot& slot) {
    // The flag drops and time restarts before anyone is told, so a callback that asks for another
    // ad is not refused as "already on screen".
    slot.showing = false;
    PauseApp(false);
    // Only an interstitial's close moves the pacing clock.
    if (slot.type == AdType::Interstitial)
        AdsManager::SetStatus(slot.type, AdEvent::Close, slot.placement, slot.itemId);
    // Closed before it did its job: no reward, but an answer, so a later failure is not
    // taken for this request's.
    Answer(slot, AdEvent::Close);
    // Asks for the next ad at once, to have it ready before the next request.
    Load(slot.type);
}

void MaxHelper::OnClick(AdSlot& slot) {
    switch (slot.type) {
        case AdType::Interstitial:
            FirebaseManager::LogEvent(FEATURE_AD_INTER_CLICK{});
            break;
        case AdType::VideoReward:
            FirebaseManager::LogEvent(FEATURE_ADS_REWARD_CLICK{slot.placement});
            break;
        case AdType::MREC:
            FirebaseManager::LogEvent(FEATURE_AD_MREC_CLICK{});
            break;
        case AdType::Banner:
            return;
    }
    AdsManager::SetStatus(slot.type, AdEvent::Click, slot.placement, slot.itemId);
}

// Serves failed loads and failed displays alike: it releases the screen state, answers a waiting
// caller, then schedules a retry if the limit allows.
void MaxHelper::OnLoadFailed(AdSlot& slot, const std::string& error, const std::string& unit) {
    slot.showing = false;
    AdsManager::SetStatus(slot.type, AdEvent::Fail, slot.placement, slot.itemId);
    slot.isReady = false;
    PauseApp(false);
    Answer(slot, AdEvent::Fail);
    // With countMax 3, the first three failures raise countTry to 1, 2 and 3 and each schedules a
    // retry; the fourth finds 3 >= 3 and stops. Loading resumes when a ShowNow finds no ad and
    // resets the count.
    if (slot.countTry >= slot.countMax) return;
    // An empty unit id skips only the log line, not the retry. The logged count is the one before
    // this retry, so a first failure reads 0/3.
    if (!unit.empty()) {
        if (slot.type == AdType::VideoReward)
            engine::Log::ErrorF(
                "{}RewardOnLoadFailed {} rewardIsReady: {} {} re-trying in 3 seconds count {}/{}",
                TAG, error, slot.isReady, unit, slot.countTry, slot.countMax);
        else
            engine::Log::ErrorF("{}InterOnLoadFailed {} re-trying in 3 seconds {}/{}", TAG, unit,
                                slot.countTry, slot.countMax);
    }
    ++slot.countTry;
    // The retry goes through Load, so the connection is checked again and an ad that has become
    // ready meanwhile is not requested twice.
    After(kRetrySeconds, [type = slot.type](MaxHelper& self) { self.Load(type); });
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
    // There is no wait and no ready check on this path; the request goes to the network whatever
    // the load state.
    AdSlot& mrec = self->Slot(AdType::MREC);
    self->BeginShow(mrec, std::move(onSuccess), placementName, itemId);
    // Also tells LoadBanner not to show a banner whose delayed start falls while the MREC is up.
    self->mrecIsShowing = true;
    Network().Show(AdFormat::MRec, mrec.unitId, placementName);
    Network().Hide(AdFormat::Banner, self->Slot(AdType::Banner).unitId);
    FirebaseManager::LogEvent(FEATURE_AD_MREC_SHOW{});
}

void MaxHelper::HideMREC() {
    MaxHelper* self = instance();
    if (!self) return;
    // Undoes ShowMREC: until this runs, the banner hidden there stays hidden.
    self->mrecIsShowing = false;
    Network().Hide(AdFormat::MRec, self->Slot(AdType::MREC).unitId);
    Network().Show(AdFormat::Banner, self->Slot(AdType::Banner).unitId, "");
}

void MaxHelper::Show(AdType type, AdCallback onSuccess, const std::string& placementName,
                     const std::string& itemId, float wait) {
    MaxHelper* self = instance();
    if (!self) {
        // Without a service the answer here is NotAvailable, while ShowNow and ShowMREC answer
        // Fail.
        engine::Log::ErrorF("{}instance NULL", TAG);
        if (onSuccess) onSuccess(AdEvent::NotAvailable);
        return;
    }
    self->StartCoroutine(self->WaitReady(type, wait, std::move(onSuccess), placementName, itemId));
}

// Polls the ready flag each quarter second of game time, up to `wait`.
engine::Routine MaxHelper::WaitReady(AdType type, float wait, AdCallback onSuccess,
                                     std::string placementName, std::string itemId) {
    // The wait is used up in whole quarter seconds: 0.6 goes to 0.35, 0.10 and -0.15, so it lasts
    // three polls, about 0.75 seconds. A wait of 0 goes straight on. The names are taken by value
    // because the coroutine outlives the caller's references.
    while (!Slot(type).isReady && wait > 0) {
        co_await engine::WaitSeconds{0.25f};
        wait -= 0.25f;
    }
    // Reached on timeout as well; ShowNow then decides between showing and answering NotAvailable.
    ShowNow(type, std::move(onSuccess), placementName, itemId);
}

void MaxHelper::ShowNow(AdType type, AdCallback onSuccess, const std::string& placementName,
                        const std::string& itemId) {
    MaxHelper* self = instance();
    if (!self) {
        if (onSuccess) onSuccess(AdEvent::Fail);
        engine::Log::ErrorF("{}instance NULL", TAG);
        return;
    }
    // Another BeginShow on the same slot would overwrite the first caller's stored callback. The
    // refused request leaves the retry count alone and starts no load.
    if (self->FullScreenShowing()) {
        engine::Log::WarningF("{}an ad is already on screen", TAG);
        AdsManager::SetStatus(type, AdEvent::NotAvailable, placementName, itemId);
        if (onSuccess) onSuccess(AdEvent::NotAvailable);
        return;
    }
    AdSlot& slot = self->Slot(type);
    // Asks the network instead of relying on slot.isReady, which a show does not lower and which
    // can still be true for an ad already used.
    if (Network().IsReady(slot.format, slot.unitId)) {
        engine::Log::InfoF("{}{} -> Ready", TAG, Row(type).show);
        // Must come before the network's Show, so that events raised by it find the callback, the
        // names and the `showing` flag in place.
        self->BeginShow(slot, std::move(onSuccess), placementName, itemId);
        Network().Show(slot.format, slot.unitId, placementName);
        return;
    }
    engine::Log::ErrorF("{}{} -> Not Ready", TAG, Row(type).show);
    AdsManager::SetStatus(type, AdEvent::NotAvailable, placementName, itemId);
    // This caller is answered now; the load started below serves a later request.
    if (onSuccess) onSuccess(AdEvent::NotAvailable);
    // A fresh series of retries starts with this load.
    slot.countTry = 0;
    self->Load(type);
}

// One impression is reported three times: under two analytics event names with the same
// parameters, and once to attribution. The currency is a fixed USD, so the revenue is passed on
// without conversion.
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
