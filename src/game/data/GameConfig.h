#pragma once
#include <cstdint>

#include "engine/data/Fields.h"

namespace game {

// Tuning values. The scene sets them; remote configuration may change some at run time.
struct GameConfig {
    // Seconds after the last ad before an interstitial may show.
    std::int32_t timePlayToShowAds = 30;
    bool isShowRate = false;
    // The rating prompt shows at level number showRateLevel + 1.
    std::int32_t showRateLevel = 3;
    bool isShowAOA = false;
    // App-open ads also on return to the application.
    bool isSwitchApp = false;
    // The next-step button waits until an item is placed.
    bool isForceStep = true;
    // Internet checks begin once the entry with this index is unlocked ...
    std::int32_t levelStartCheck = 10;
    // ... and then come every this many level starts.
    std::int32_t levelCountdown = 3;

    static void Describe(engine::Fields<GameConfig>& f) {
        f("timePlayToShowAds", &GameConfig::timePlayToShowAds)(
            "isShowRate", &GameConfig::isShowRate)("showRateLevel", &GameConfig::showRateLevel)(
            "isShowAOA", &GameConfig::isShowAOA)("isSwitchApp", &GameConfig::isSwitchApp)(
            "isForceStep", &GameConfig::isForceStep)(
            "levelStartCheck", &GameConfig::levelStartCheck)("levelCountdown",
                                                             &GameConfig::levelCountdown);
    }

    bool operator==(const GameConfig&) const = default;
};

}  // namespace game
