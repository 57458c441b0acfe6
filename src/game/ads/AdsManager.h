#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
namespace game {
enum class AdEvent { Success, NotTimeToShow, Fail };
inline std::string_view AdEventName(AdEvent) { return "Fail"; }
class AdsManager {
public:
    static inline bool isInit = false, isAdShowing = false, isShowCheckAOA = false;
    static inline std::chrono::system_clock::time_point LastTimeShowAd;
    static void ShowMREC(std::function<void(AdEvent)>, const std::string&, const std::string&) {}
    static void HideMREC() {}
    static void Init() {}
    static bool InterstitialIsReady() { return false; }
    static bool VideoRewaredIsReady() { return false; }
    static void InterLoad() {}
    static void RewardLoad() {}
    static bool IsTimeToShowAds() { return false; }
    static void ShowInterstitial(std::function<void(AdEvent)>, const std::string&, const std::string&) {}
    static void ShowVideoReward(std::function<void(AdEvent)>, const std::string&, const std::string&) {}
};
}  // namespace game
