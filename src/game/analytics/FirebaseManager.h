#pragma once
#include <string>
namespace game {
struct FEATURE_AD_INTER_SHOW {};
struct FEATURE_AD_INTER_FAIL { std::string errormsg; };
struct FEATURE_ADS_REWARD_SHOW { std::string placement; };
struct FEATURE_ADS_REWARD_FAIL { std::string placement; std::string errormsg; };
class FirebaseManager {
public:
    template <class R> static void LogEvent(const R&) {}
    static void LogLevelStepWatchAds(int, const std::string&) {}
};
}  // namespace game
