#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/services/IAdNetwork.h"
#include "game/ads/AdEvent.h"
#include "game/ads/AdsSession.h"

namespace game {

struct GameConfig;
struct UserData;

// Which interstitial a moment of play gets.
enum class InterstitialChoice { None, Network, Fallback };

// The one door through which the game asks for ads: paced interstitials, rewarded videos
// and the medium rectangle on menu screens. It picks the network by the scene's
// `adNetWork`, keeps the pacing clock and the latest ad status (in the world's
// `AdsSession`), and sends the attribution events of a request. Main thread only.
class AdsManager : public engine::Component {
public:
    using Clock = AdsSession::Clock;
    using AdsDelegate = game::AdsDelegate;

    // Scene settings.
    AdMobile adNetWork = AdMobile::MAX;
    bool initAtStart = true;

    static void Describe(engine::Fields<AdsManager>& f);

    static AdsManager* instance();
    static AdMobile AdNetwork();

    // The pacing clock: the next interstitial waits timePlayToShowAds seconds from here.
    // A steady clock, so changing the wall clock moves nothing.
    static Clock::time_point LastTimeShowAd() { return State().lastTimeShowAd; }
    static void LastTimeShowAd(Clock::time_point when) { State().lastTimeShowAd = when; }
    // Tests move the clock by hand, for their world only.
    static void SetNow(std::function<Clock::time_point()> now) { State().now = std::move(now); }
    static Clock::time_point Now();

    static float TotalTimePlay() { return State().totalTimePlay; }
    static std::int32_t TotalSuccess() { return State().totalSuccess; }
    static AdType currentType() { return State().currentType; }
    static AdEvent currentEvent() { return State().currentEvent; }
    static const std::string& currentPlacement() { return State().currentPlacement; }
    static const std::string& currentItem() { return State().currentItem; }

    // Set by every ShowInterstitial; the HUD clears it in its ad callbacks.
    static bool isAdShowing() { return State().isAdShowing; }
    static void isAdShowing(bool value) { State().isAdShowing = value; }
    // Set while a full-screen ad or the store review takes the player out of the game, so
    // coming back shows no app-open ad. Cleared by the app-open manager on the next resume.
    static bool isShowCheckAOA() { return State().isShowCheckAOA; }
    static void isShowCheckAOA(bool value) { State().isShowCheckAOA = value; }
    // The network has been started (set when the start begins, so it never runs twice).
    static bool isInit() { return State().isInit; }
    static void isInit(bool value) { State().isInit = value; }

    static AdsDelegate& OnStateChanged() { return State().onStateChanged; }

    static const UserData* userData();
    static const GameConfig* gameConfig();
    static bool IsTimeToShowAds();
    // The chosen network's ready flag. Asking starts nothing.
    static bool InterstitialIsReady() { return IsReady(AdType::Interstitial); }
    static bool VideoRewaredIsReady() { return IsReady(AdType::VideoReward); }
    static bool IsConnected();

    // Whether to show an interstitial now, and whose: none until the pacing clock allows
    // one; then the network's when it has one ready, else the fallback. With none ready a
    // load is asked for here, so a later moment finds one.
    static InterstitialChoice ShouldShowInterstitial();

    static void Init();
    static void InterLoad() { Load(AdType::Interstitial); }
    static void RewardLoad() { Load(AdType::VideoReward); }
    // Each request answers `onSuccess` exactly once.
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

protected:
    void Awake() override;
    void Start() override;

private:
    static AdsSession& State();
    void OnDataLoaded();
    static engine::Routine StartMaxAfterDelay();
    static engine::Routine FailAfter(float seconds, AdCallback onSuccess);
    // No facade in the scene: logs, answers NotAvailable, and says so.
    static bool Missing(const AdCallback& onSuccess);
    static bool IsReady(AdType type);
    static void Load(AdType type);
};

}  // namespace game
