#pragma once
#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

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

// A request's answer: exactly one per request.
using AdCallback = std::function<void(AdEvent)>;

}  // namespace game

// The member names, as logged and sent with analytics.
template <>
struct engine::EnumNames<game::AdEvent> {
    using E = game::AdEvent;
    static constexpr std::array<std::pair<std::string_view, E>, 11> values{{
        {"Fail", E::Fail},
        {"Load", E::Load},
        {"Offer", E::Offer},
        {"Show", E::Show},
        {"Success", E::Success},
        {"Click", E::Click},
        {"Close", E::Close},
        {"Cancel", E::Cancel},
        {"NotInternet", E::NotInternet},
        {"NotAvailable", E::NotAvailable},
        {"NotTimeToShow", E::NotTimeToShow},
    }};
};

template <>
struct engine::EnumNames<game::AdType> {
    using E = game::AdType;
    static constexpr std::array<std::pair<std::string_view, E>, 4> values{{
        {"Interstitial", E::Interstitial},
        {"VideoReward", E::VideoReward},
        {"Banner", E::Banner},
        {"MREC", E::MREC},
    }};
};
