/*
 * Checks how service settings are loaded from JSON, overridden by environment variables and turned
 * into attribution headers. Load fills the struct from a file, ApplyEnvironment then replaces
 * single URLs, and AttributionHeaders decides from the current attributionUrl whether the dev key
 * may be included. Environment variables belong to the whole process, so the test removes each one
 * after use.
 */
#include "game/data/ServiceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/HeadlessWorld.h"

namespace {

TEST(ServiceSettings, ReadsTheBuildFileAndTheEnvironmentWins) {
    HeadlessWorld world;
    const auto file = world.dataFolder() / "build.json";
    // remoteConfigUrl is a number on purpose: the wrong type must cost only that field, which
    // stays empty and logs one line, while its neighbours are still read.
    std::ofstream(file) << R"({"services": {"max": {"sdkKey": "k", "interstitial": "i"},
        "analyticsUrl": "https://a.example/collect", "remoteConfigUrl": 5,
        "houseFillRate": 0.25}})";
    game::ServiceSettings s = game::ServiceSettings::Load(file);
    EXPECT_EQ(s.max.sdkKey, "k");
    EXPECT_EQ(s.max.interstitial, "i");
    EXPECT_EQ(s.analyticsUrl, "https://a.example/collect");
    EXPECT_EQ(s.remoteConfigUrl, "");
    EXPECT_DOUBLE_EQ(s.houseFillRate, 0.25);
    const auto wrong = world.Logged("\"remoteConfigUrl\" is not text");
    ASSERT_EQ(wrong.size(), 1u);

    s.attributionUrl = "https://attribution.example/collect";
    setenv("PAGECRAFT_ANALYTICS_URL", "http://127.0.0.1:9/collect", 1);
    setenv("PAGECRAFT_REMOTE_CONFIG_URL", "http://127.0.0.1:9/tuning", 1);
    // The variables are read during this call, so they can be unset straight after it and do not
    // leak into later tests.
    s.ApplyEnvironment();
    unsetenv("PAGECRAFT_ANALYTICS_URL");
    unsetenv("PAGECRAFT_REMOTE_CONFIG_URL");
    EXPECT_EQ(s.analyticsUrl, "http://127.0.0.1:9/collect");
    // Only the analytics and remote config variables were set, so the attribution URL keeps the
    // value assigned above.
    EXPECT_EQ(s.attributionUrl, "https://attribution.example/collect") << "each has its own";
    EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:9/tuning");
    setenv("PAGECRAFT_ATTRIBUTION_URL", "http://127.0.0.1:9/attribution", 1);
    s.ApplyEnvironment();
    unsetenv("PAGECRAFT_ATTRIBUTION_URL");
    EXPECT_EQ(s.attributionUrl, "http://127.0.0.1:9/attribution");

    // The shipped file holds placeholders only.
    const auto shipped =
        game::ServiceSettings::Load(HeadlessWorld::SourcePath("assets/settings/build.json"));
    EXPECT_EQ(shipped.max.sdkKey, "SDK_KEY_PLACEHOLDER");
    EXPECT_EQ(shipped.attributionDevKey, "DEV_KEY_PLACEHOLDER");
}

}  // namespace

// The attribution dev key travels over https, or to this machine for tests; never in the
// clear to anywhere else.
TEST(ServiceSettings, TheDevKeyGoesOnlyOverHttpsOrToThisMachine) {
    HeadlessWorld world;
    game::ServiceSettings s;
    s.attributionDevKey = "secret-key";
    s.attributionAppId = "app";
    for (const auto& [url, keyed] :
         std::vector<std::pair<std::string, bool>>{{"https://attribution.example/collect", true},
                                                   {"HTTPS://attribution.example/", true},
                                                   {"http://127.0.0.1:8080/collect", true},
                                                   {"http://localhost/collect", true},
                                                   {"http://[::1]:9/c", true},
                                                   {"http://attribution.example/collect", false},
                                                   {"http://127.0.0.1.evil.example/collect", false},
                                                   {"http://localhost@evil.example/", false},
                                                   {"http://localhost.evil.example/", false},
                                                   {"ftp://127.0.0.1/", false}}) {
        SCOPED_TRACE(url);
        s.attributionUrl = url;
        // Clearing per URL lets the count below be exactly 0 or 1 for this URL alone.
        world.logs().Clear();
        const auto headers = s.AttributionHeaders();
        EXPECT_EQ(std::count(headers.begin(), headers.end(), "X-Dev-Key: secret-key"),
                  keyed ? 1 : 0);
        // The app id is sent whether or not the key is held back.
        EXPECT_EQ(std::count(headers.begin(), headers.end(), "X-App-Id: app"), 1);
        EXPECT_EQ(world.logs().Containing("sent only over https").size(), keyed ? 0u : 1u);
        // The line that reports a withheld key must not contain the key itself.
        for (const auto& line : world.logs().Lines())
            EXPECT_EQ(line.text.find("secret-key"), std::string::npos);
    }
}
