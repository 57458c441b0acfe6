/*
 * Holds one set of ad identifiers as plain strings and maps each to its key in the data; a renamed
 * key here no longer matches data already written with the old one.
 */
#pragma once
#include <string>

#include "engine/data/Fields.h"

namespace game {

// One network's application id and ad-unit ids.
struct AdUnits {
    std::string sdkKey;
    std::string appId;
    std::string interstitial;
    std::string rewarded;
    std::string banner;
    std::string mrec;

    static void Describe(engine::Fields<AdUnits>& f) {
        f("sdkKey", &AdUnits::sdkKey)("appId", &AdUnits::appId)(
            "interstitial", &AdUnits::interstitial)("rewarded", &AdUnits::rewarded)(
            "banner", &AdUnits::banner)("mrec", &AdUnits::mrec);
    }
};

}  // namespace game
