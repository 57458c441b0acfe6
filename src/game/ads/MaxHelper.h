#pragma once
#include <string>

#include "engine/services/IAdNetwork.h"
#include "game/ads/AdsBase.h"

namespace game {

// The working adapter: the mediation network installed as the engine's ad network.
class MaxHelper : public AdsBase<MaxHelper> {
public:
    static void Describe(engine::Fields<MaxHelper>& f);

    bool bannerIsLoaded = false;
    bool mrecIsShowing = false;

    static void Init(bool isDebug);  // Wait up to `waitAvaibale` seconds of game time for an ad,
                                     // then show or answer.
    static void ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                 const std::string& itemId, float waitAvaibale) {
        ShowAfterWait(false, std::move(onSuccess), placementName, itemId, waitAvaibale);
    }
    static void ShowRewarded(AdCallback onSuccess, const std::string& placementName,
                             const std::string& itemId, float waitAvaibale) {
        ShowAfterWait(true, std::move(onSuccess), placementName, itemId, waitAvaibale);
    }
    static void ShowInterstitialDoNotWait(AdCallback onSuccess, const std::string& placementName,
                                          const std::string& itemId) {
        ShowNow(false, std::move(onSuccess), placementName, itemId);
    }
    static void ShowRewardedDoNotWait(AdCallback onSuccess, const std::string& placementName,
                                      const std::string& itemId) {
        ShowNow(true, std::move(onSuccess), placementName, itemId);
    }
    static void ShowMREC(AdCallback onSuccess, const std::string& placementName,
                         const std::string& itemId);
    static void HideMREC();

    void InterLoad() override;
    void RewardLoad() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSdkInitialised();
    void OnNetworkEvent(const engine::AdNetworkEvent& event);
    void OnRewardEvent(const engine::AdNetworkEvent& event);
    void OnInterEvent(const engine::AdNetworkEvent& event);
    void OnBannerEvent(const engine::AdNetworkEvent& event);
    void OnMrecEvent(const engine::AdNetworkEvent& event);
    void RewardInit();
    void InterInit();
    void InitBanner();
    void LoadBanner();
    void InitMREC();
    void RewardOnReady();
    void InterOnReady();
    static bool IsOwnUnit(engine::AdFormat format, const std::string& unitId);
    static void RevenueReport(const engine::AdNetworkEvent& event);
    // A full-screen request while another is over the game gets its answer at once.
    static void ShowAfterWait(bool rewarded, AdCallback onSuccess, const std::string& placementName,
                              const std::string& itemId, float waitAvaibale);
    static void ShowNow(bool rewarded, AdCallback onSuccess, const std::string& placementName,
                        const std::string& itemId);
    static bool RefuseWhileShowing(const AdCallback& onSuccess, AdType type,
                                   const std::string& placementName, const std::string& itemId);

    bool rewardInitDone_ = false;
    bool interInitDone_ = false;
    bool mrecCreated_ = false;
    engine::Connection listener_;
};

}  // namespace game
