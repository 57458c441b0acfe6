#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/services/IAdNetwork.h"
#include "game/ads/AdEvent.h"

namespace game {

struct GameConfig;
struct UserData;

// The one door through which the game asks for ads: paced interstitials, rewarded videos
// and the medium rectangle on menu screens. It picks the network by the scene's
// `adNetWork`, keeps the pacing clock and the latest ad status, and sends the attribution
// events of a request. Main thread only.
class AdsManager : public engine::Component {
public:
    using Clock = std::chrono::steady_clock;
    // Listeners of every recorded status: type, event, placement, item id.
    using AdsDelegate = engine::Signal<AdType, AdEvent, const std::string&, const std::string&>;

    // Scene settings.
    AdMobile adNetWork = AdMobile::MAX;
    bool initAtStart = true;

    static void Describe(engine::Fields<AdsManager>& f);

    static AdsManager* instance() { return instance_.Get(); }
    static AdMobile AdNetwork();

    // The pacing clock: the next interstitial waits timePlayToShowAds seconds from here.
    // A steady clock, so changing the wall clock moves nothing.
    static Clock::time_point LastTimeShowAd() { return lastTimeShowAd_; }
    static void LastTimeShowAd(Clock::time_point when) { lastTimeShowAd_ = when; }
    // Tests replace the clock; null puts the steady clock back.
    static void SetNow(Clock::time_point (*now)());
    static Clock::time_point Now();

    static float TotalTimePlay() { return totalTimePlay_; }
    static std::int32_t TotalSuccess() { return totalSuccess_; }
    static AdType currentType() { return currentType_; }
    static AdEvent currentEvent() { return currentEvent_; }
    static const std::string& currentPlacement() { return currentPlacement_; }
    static const std::string& currentItem() { return currentItem_; }

    // Set by every ShowInterstitial; the HUD clears it in its ad callbacks.
    static bool isAdShowing() { return isAdShowing_; }
    static void isAdShowing(bool value) { isAdShowing_ = value; }
    // Set while a full-screen ad or the store review takes the player out of the game, so
    // coming back shows no app-open ad. Cleared by the app-open manager on the next resume.
    static bool isShowCheckAOA() { return isShowCheckAOA_; }
    static void isShowCheckAOA(bool value) { isShowCheckAOA_ = value; }
    // The network has been started (set when the start begins, so it never runs twice).
    static bool isInit() { return isInit_; }
    static void isInit(bool value) { isInit_ = value; }

    static inline AdsDelegate OnStateChanged;

    static const UserData* userData();
    static const GameConfig* gameConfig();
    static bool IsTimeToShowAds();
    static bool InterstitialIsReady() { return AdapterReady(false); }
    static bool VideoRewaredIsReady() { return AdapterReady(true); }
    static bool IsConnected();

    static void Init();
    static void InterLoad();
    static void RewardLoad();
    // Each request answers `onSuccess` exactly once (ADMOD excepted: it logs and never
    // answers, as that network is not built).
    static void ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                 const std::string& itemId);
    static void ShowVideoReward(AdCallback onSuccess, const std::string& placementName,
                                const std::string& itemId);
    static void ShowMREC(AdCallback onSuccess, const std::string& placementName,
                         const std::string& itemId);
    static void HideMREC();
    // The bottom band the screens keep free: the medium rectangle's while it is up, else
    // the banner's.
    static engine::AdFormat ReservedBand();
    // A tapped ad for the level `level`: plays it when it is unlocked, else opens the level
    // list; an unknown name changes nothing.
    static void OpenAdvertisedPage(const std::string& level);
    static void SetStatus(AdType adType, AdEvent adEvent, const std::string& placementName,
                          const std::string& itemId);
    static void ShowNoticeOnLoading();
    static void ShowNoticeOnFail(AdEvent event);

    void TestInterstitial();
    void TestVideoReward();

    // Back to the state of a fresh run (tests, and a new scene).
    static void ResetState();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnDataLoaded();
    static engine::Routine StartMaxAfterDelay();
    // No facade in the scene: logs, answers NotAvailable, and says so.
    static bool Missing(const AdCallback& onSuccess);
    static bool AdapterReady(bool rewarded);
    static void HandOver(bool rewarded, AdCallback onSuccess, const std::string& placementName,
                         const std::string& itemId);

    static inline engine::Ref<AdsManager> instance_;
    static inline Clock::time_point lastTimeShowAd_{};
    static inline float totalTimePlay_ = 0;
    static inline std::int32_t totalSuccess_ = 0;
    static inline AdType currentType_ = AdType::Interstitial;
    static inline AdEvent currentEvent_ = AdEvent::NotAvailable;
    static inline std::string currentPlacement_;
    static inline std::string currentItem_;
    static inline bool isAdShowing_ = false;
    static inline bool isShowCheckAOA_ = false;
    static inline bool isInit_ = false;
};

}  // namespace game
