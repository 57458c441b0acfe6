#pragma once
#include <filesystem>
#include <string>
#include <vector>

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
    // PAGECRAFT_ANALYTICS_URL, PAGECRAFT_ATTRIBUTION_URL and PAGECRAFT_REMOTE_CONFIG_URL
    // replace them, each its own. Empty: events are only queued, and the tuning values are
    // the defaults (or the last good answer).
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
    // Replaces the endpoints from the environment's overrides.
    void ApplyEnvironment();
    // The headers of an attribution post: the app id, and the dev key only when the
    // address keeps secrets (https, or this machine); otherwise one log line says so.
    std::vector<std::string> AttributionHeaders() const;
};

}  // namespace game
