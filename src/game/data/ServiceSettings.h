#pragma once
#include <filesystem>
#include <string>

#include "game/data/AdUnits.h"

namespace game {

// The outside services' ids and addresses that come with the build ("services" in
// assets/settings/build.json). Keys and ids are never logged.
struct ServiceSettings {
    AdUnits max;
    std::string appOpenUnit;
    std::string backfillUnit;
    std::string attributionDevKey;
    std::string attributionAppId;
    // Where analytics and attribution batches go and where the tuning values come from;
    // PAGECRAFT_ANALYTICS_URL and PAGECRAFT_REMOTE_CONFIG_URL replace them. Empty: events
    // are only queued, and the tuning values are the defaults (or the last good answer).
    std::string analyticsUrl;
    std::string attributionUrl;
    std::string remoteConfigUrl;
    // The house ads' behaviour, for trying every path by hand.
    double houseFillRate = 1.0;
    double houseLatencySeconds = 1.5;
    double houseFailureRate = 0.0;

    // Reads the "services" object of `file`; what is missing or of the wrong type keeps
    // its default, with one log line naming the key (never its value).
    static ServiceSettings Load(const std::filesystem::path& file);
    // The build's settings with the environment's overrides, read once.
    static const ServiceSettings& Get();
    // Replaces the endpoints from PAGECRAFT_ANALYTICS_URL / PAGECRAFT_REMOTE_CONFIG_URL.
    void ApplyEnvironment();
};

}  // namespace game
