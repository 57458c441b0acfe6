#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
namespace game {
class GoogleMobileAdsManager : public engine::Component {
public:
    static inline engine::Ref<GoogleMobileAdsManager> instance;
    std::string adsPosition;
    bool IsAOAAdAvailable() const { return false; }
    void ShowAOAIfAvailable(std::function<void()>) {}
    bool InterstitialIsReady() const { return false; }
    bool InterstitialIsLoading() const { return false; }
    void RequestAndLoadInterstitialAd() {}
    void ShowInterstitialAd(std::function<void()>, std::function<void()>) {}
};
}  // namespace game
