#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Signal.h"
#include "game/ads/AdEvent.h"

namespace game {

// Listeners of every recorded status: type, event, placement, item id.
using AdsDelegate = engine::Signal<AdType, AdEvent, const std::string&, const std::string&>;

// What the ad facade keeps for the life of a world: the pacing clock, the latest status and
// the flags other rooms read. A new world starts with none of the last one's.
struct AdsSession {
    using Clock = std::chrono::steady_clock;

    Clock::time_point lastTimeShowAd{};
    float totalTimePlay = 0;
    std::int32_t totalSuccess = 0;
    AdType currentType = AdType::Interstitial;
    AdEvent currentEvent = AdEvent::NotAvailable;
    std::string currentPlacement;
    std::string currentItem;
    bool isAdShowing = false;
    bool isShowCheckAOA = false;
    bool isInit = false;
    AdsDelegate onStateChanged;
    // A clock moved by hand (tests); empty means the engine's frame clock.
    std::function<Clock::time_point()> now;
};

}  // namespace game
