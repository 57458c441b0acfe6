/*
 * Turns the two ad enums into fixed text by a plain switch. The returned views point at string
 * literals, so they stay valid for the whole run and nobody has to free or copy them.
 */
#include "game/ads/AdEvent.h"

namespace game {

// The texts repeat the EnumNames table in the header, so a new or renamed member has to be changed
// in both places.
std::string_view ToString(AdEvent event) {
    switch (event) {
        case AdEvent::Fail:
            return "Fail";
        case AdEvent::Load:
            return "Load";
        case AdEvent::Offer:
            return "Offer";
        case AdEvent::Show:
            return "Show";
        case AdEvent::Success:
            return "Success";
        case AdEvent::Click:
            return "Click";
        case AdEvent::Close:
            return "Close";
        case AdEvent::Cancel:
            return "Cancel";
        case AdEvent::NotInternet:
            return "NotInternet";
        case AdEvent::NotAvailable:
            return "NotAvailable";
        case AdEvent::NotTimeToShow:
            return "NotTimeToShow";
    }
    // Reached only by a value outside the enum, such as 42 cast to AdEvent. Leaving out a default
    // case lets compilers warn when a new member has no case.
    return "Unknown";
}

std::string_view ToString(AdType type) {
    switch (type) {
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::VideoReward:
            return "VideoReward";
        case AdType::Banner:
            return "Banner";
        case AdType::MREC:
            return "MREC";
    }
    return "Unknown";
}

}  // namespace game
