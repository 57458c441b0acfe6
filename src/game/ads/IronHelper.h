#pragma once
#include <string>

#include "game/ads/AdsBase.h"

namespace game {

// The second network choice, not connected to any service: every show fails after the
// wait, so the game's failure paths can be tried with it.
class IronHelper : public AdsBase<IronHelper> {
public:
    bool bannerIsLoaded = false;

    static void Init(bool isDebug);
    static void ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                 const std::string& itemId, float waitAvaibale);
    static void ShowRewarded(AdCallback onSuccess, const std::string& placementName,
                             const std::string& itemId, float waitAvaibale);

    void InterLoad() override {}
    void RewardLoad() override {}

private:
    static void ShowAfterWait(AdCallback onSuccess, float waitAvaibale, bool rewarded);
};

}  // namespace game
