/*
 * Loads the service ids and endpoints from the build's JSON, lays environment overrides on top and
 * keeps the result for the life of the process. Get runs these steps in that order, so the
 * environment wins over the file. A missing or malformed file is not fatal: the defaults stand and
 * a warning is logged when the file was located but gave no services.
 */
#include "game/data/ServiceSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/services/UrlPolicy.h"

namespace game {
namespace {

using Json = nlohmann::json;

// An absent key returns silently and a wrong type is logged; `out` is untouched either way. The
// type is checked first because get would throw on a mismatch.
void Take(const Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        engine::Log::ErrorF("[ServiceSettings] \"{}\" is not text; left empty", key);
}

// Whole numbers count too: 1 in the file is read as 1.0.
void Take(const Json& j, const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number())
        out = it->get<double>();
    else
        engine::Log::ErrorF("[ServiceSettings] \"{}\" is not a number; default kept", key);
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings s;
    std::ifstream in(file);
    // With exceptions off, bad JSON yields a discarded value and an unopened file a null one;
    // neither is an object, so both end in the warning below.
    Json root = in ? Json::parse(in, nullptr, false) : Json();
    if (!root.is_object() || !root.contains("services") || !root["services"].is_object()) {
        engine::Log::WarningF(
            "[ServiceSettings] no \"services\" in {}; ads and analytics run without ids",
            file.string());
        return s;
    }
    const Json& j = root["services"];
    // Without a "max" object the ad units keep their defaults and nothing is logged.
    if (auto max = j.find("max"); max != j.end() && max->is_object()) {
        Take(*max, "sdkKey", s.max.sdkKey);
        Take(*max, "appId", s.max.appId);
        Take(*max, "interstitial", s.max.interstitial);
        Take(*max, "rewarded", s.max.rewarded);
        Take(*max, "banner", s.max.banner);
        Take(*max, "mrec", s.max.mrec);
    }
    Take(j, "appOpenUnit", s.appOpenUnit);
    Take(j, "backfillUnit", s.backfillUnit);
    Take(j, "attributionDevKey", s.attributionDevKey);
    Take(j, "attributionAppId", s.attributionAppId);
    Take(j, "analyticsUrl", s.analyticsUrl);
    Take(j, "attributionUrl", s.attributionUrl);
    Take(j, "remoteConfigUrl", s.remoteConfigUrl);
    Take(j, "houseFillRate", s.houseFillRate);
    Take(j, "houseLatencySeconds", s.houseLatencySeconds);
    Take(j, "houseFailureRate", s.houseFailureRate);
    return s;
}

// An unset variable leaves the file's value, but one set to nothing replaces it with an empty
// address.
void ServiceSettings::ApplyEnvironment() {
    if (const char* url = std::getenv("PAGECRAFT_ANALYTICS_URL")) analyticsUrl = url;
    if (const char* url = std::getenv("PAGECRAFT_ATTRIBUTION_URL")) attributionUrl = url;
    if (const char* url = std::getenv("PAGECRAFT_REMOTE_CONFIG_URL")) remoteConfigUrl = url;
}

std::vector<std::string> ServiceSettings::AttributionHeaders() const {
    std::vector<std::string> headers;
    if (!attributionAppId.empty()) headers.push_back("X-App-Id: " + attributionAppId);
    // With no key or no address there is nothing to withhold, so this returns before the warning
    // can be logged.
    if (attributionDevKey.empty() || attributionUrl.empty()) return headers;
    if (engine::UrlPolicy::KeepsSecrets(attributionUrl))
        headers.push_back("X-Dev-Key: " + attributionDevKey);
    else
        engine::Log::Warning(
            "[Attribution] the dev key is sent only over https; attributionUrl is not, so the "
            "events go without it");
    return headers;
}

const ServiceSettings& ServiceSettings::Get() {
    // Runs once, on the first call, so later changes to the file or environment are not seen.
    // Overrides apply even when the asset is not found.
    static const ServiceSettings settings = [] {
        auto path = engine::AssetPath("settings/build.json");
        ServiceSettings s = path ? Load(*path) : ServiceSettings{};
        s.ApplyEnvironment();
        return s;
    }();
    return settings;
}

}  // namespace game
