#pragma once
#include <functional>
#include <string_view>

namespace game {

// Outcome or state of one ad request.
enum class AdEvent {
    Fail = -1,
    Load = 0,
    Offer = 1,
    Show = 2,
    Success = 3,  // an interstitial was displayed, or a rewarded video earned its reward
    Click = 4,
    Close = 5,
    Cancel = 6,
    NotInternet = 7,
    NotAvailable = 8,
    NotTimeToShow = 9,
};

enum class AdType { Interstitial = 0, VideoReward = 1, Banner = 2, MREC = 3 };

// Which network serves interstitials, rewarded videos, banner and MREC.
enum class AdMobile { ADMOD = 0, IRONSOURCE = 1, MAX = 2 };

// The member names, as logged and sent with analytics.
std::string_view ToString(AdEvent event);
std::string_view ToString(AdType type);

// A request's answer: exactly one per request.
using AdCallback = std::function<void(AdEvent)>;

}  // namespace game
