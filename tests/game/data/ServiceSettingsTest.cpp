#include "game/data/ServiceSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/HeadlessWorld.h"

namespace {

TEST(ServiceSettings, ReadsTheBuildFileAndTheEnvironmentWins) {
    HeadlessWorld world;
    const auto file = world.dataFolder() / "build.json";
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

    setenv("PAGECRAFT_ANALYTICS_URL", "http://127.0.0.1:9/collect", 1);
    setenv("PAGECRAFT_REMOTE_CONFIG_URL", "http://127.0.0.1:9/tuning", 1);
    s.ApplyEnvironment();
    unsetenv("PAGECRAFT_ANALYTICS_URL");
    unsetenv("PAGECRAFT_REMOTE_CONFIG_URL");
    EXPECT_EQ(s.analyticsUrl, "http://127.0.0.1:9/collect");
    EXPECT_EQ(s.attributionUrl, "http://127.0.0.1:9/collect");
    EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:9/tuning");

    // The shipped file holds placeholders only.
    const auto shipped =
        game::ServiceSettings::Load(HeadlessWorld::SourcePath("assets/settings/build.json"));
    EXPECT_EQ(shipped.max.sdkKey, "SDK_KEY_PLACEHOLDER");
    EXPECT_EQ(shipped.attributionDevKey, "DEV_KEY_PLACEHOLDER");
}

}  // namespace
