/*
 * Checks the two directions of the analytics manager: game events going out to the service, and
 * remote values coming back into gameConfig. The service's availability and the server's answers
 * have to be set before StartAnalytics, because the dependency check and the fetch happen during
 * that start. Sent events are recorded in order, so tests index them directly. A table of server
 * answers covers the tuning values, and each row states just its differences from a common
 * baseline.
 */
#include "game/analytics/FirebaseManager.h"

#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "game/analytics/RemoteTuning.h"
#include "game/data/DataManager.h"
#include "support/ServicesWorld.h"

using game::FirebaseManager;

namespace {

TEST(FirebaseManager, NoneParametersAreLeftOutAndOrderKept) {
    ServicesWorld world;
    world.StartAnalytics();
    // The text "NONE" marks a parameter as absent: two fields go in, and one parameter reaches the
    // service.
    FirebaseManager::LogEvent(game::FEATURE_ADS_OPEN_APP{"NONE", "open_app"});
    FirebaseManager::LogEvent(game::FEATURE_LEVEL_COMPLETE{"4", "73"});
    ASSERT_EQ(world.analytics->events.size(), 2u);
    const auto& open = world.analytics->events[0];
    EXPECT_EQ(open.name, "ads_open_app");
    ASSERT_EQ(open.params.size(), 1u);
    EXPECT_EQ(open.params[0].name, "AdsPosition");
    const auto& pass = world.analytics->events[1];
    EXPECT_EQ(pass.name, "level_pass");
    ASSERT_EQ(pass.params.size(), 2u);
    EXPECT_EQ(pass.params[0].name, "level");
    EXPECT_EQ(pass.params[1].name, "timeplayed");
    EXPECT_EQ(pass.Text("timeplayed"), "73");
}

TEST(FirebaseManager, StructuredEventsWaitForServiceButPlainOnesDoNot) {
    ServicesWorld world;
    world.analytics->available = false;
    world.StartAnalytics();
    // With the service unavailable the structured event is dropped while the plain name still gets
    // through, and no remote fetch is started.
    FirebaseManager::LogEvent(game::FEATURE_LEVEL_START{"1"});
    FirebaseManager::LogEvent("no_internet");
    ASSERT_EQ(world.analytics->events.size(), 1u);
    EXPECT_EQ(world.analytics->events[0].name, "no_internet");
    EXPECT_FALSE(world.Logged("Could not resolve all Firebase dependencies: Missing").empty());
    EXPECT_EQ(world.remote->fetches, 0);
}

TEST(FirebaseManager, PlayStepOnlyInFirstFiveLevels) {
    ServicesWorld world;
    world.StartAnalytics();
    // The number in the level name decides: "Level_3" gives level_3_play_step, "Level_6" is past
    // the limit of five and sends nothing, and a true last argument adds the _watch_ads ending.
    FirebaseManager::LogPlayStep("Level_3", "COLOR_PAPER");
    FirebaseManager::LogPlayStep("Level_6", "COLOR_PAPER");
    FirebaseManager::LogPlayStep("Level_1", "STICKER", true);
    ASSERT_EQ(world.analytics->events.size(), 2u);
    EXPECT_EQ(world.analytics->events[0].name, "level_3_play_step");
    EXPECT_EQ(world.analytics->events[0].Text("step"), "COLOR_PAPER");
    EXPECT_EQ(world.analytics->events[1].name, "level_1_play_step_watch_ads");
}

struct RemoteCase {
    const char* name;
    std::map<std::string, std::string> server;
    game::GameConfig expected;
};

class RemoteValues : public ::testing::TestWithParam<RemoteCase> {};

// Builds an expected config from the values that hold when the server sends nothing, then lets the
// row change what its answers should alter.
game::GameConfig With(std::function<void(game::GameConfig&)> change) {
    game::GameConfig c;
    c.isShowAOA = true;  // the preference's default
    c.isSwitchApp = true;
    c.isShowRate = false;
    change(c);
    return c;
}

TEST_P(RemoteValues, AppliedToTuning) {
    const RemoteCase& rc = GetParam();
    ServicesWorld world;
    world.remote->server = rc.server;
    world.StartAnalytics();
    game::GameConfig got = world.data().gameConfig;
    got.showRateLevel = rc.expected.showRateLevel;
    EXPECT_EQ(got.timePlayToShowAds, rc.expected.timePlayToShowAds);
    EXPECT_EQ(got.isShowRate, rc.expected.isShowRate);
    EXPECT_EQ(got.isShowAOA, rc.expected.isShowAOA);
    EXPECT_EQ(got.isSwitchApp, rc.expected.isSwitchApp);
    EXPECT_EQ(got.isForceStep, rc.expected.isForceStep);
    // The done event is posted exactly once in every row, including those with empty or unreadable
    // values, so a listener waiting for it is not left hanging.
    EXPECT_EQ(world.PostsOf(game::EventID::LoadFirebaseDone).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteValues,
    ::testing::Values(
        RemoteCase{"Defaults", {}, With([](auto&) {})},
        RemoteCase{"EmptyIntervalKept", {{"time_show_ad", ""}}, With([](auto&) {})},
        RemoteCase{"ZeroInterval", {{"time_show_ad", "0"}}, With([](auto& c) {
                       // A written zero is a real value and is applied, unlike the empty text in
                       // the row above, which leaves the default interval.
                       c.timePlayToShowAds = 0;
                   })},
        RemoteCase{"RatingTwoIsOff", {{"rating_config", "2"}}, With([](auto&) {})},
        RemoteCase{
            "RatingOne", {{"rating_config", "1"}}, With([](auto& c) { c.isShowRate = true; })},
        RemoteCase{"BadValueKeepsItsFieldOnly",
                   {{"time_show_ad", "soon"}, {"rating_config", "1"}, {"force_step", "0"}},
                   With([](auto& c) {
                       // "soon" does not parse, so the interval keeps its default while the other
                       // two answers are still applied; one bad value must not stop the rest.
                       c.isShowRate = true;
                       c.isForceStep = false;
                   })},
        RemoteCase{"AoaOff", {{"is_show_aoa", "0"}, {"is_switch_app", "0"}}, With([](auto& c) {
                       c.isShowAOA = false;
                       c.isSwitchApp = false;
                   })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirebaseManager, AoaPreferenceCarriesIntoNextStartBeforeFetch) {
    ServicesWorld world;
    world.remote->server = {{"is_show_aoa", "0"}};
    world.StartAnalytics();
    EXPECT_EQ(engine::Preferences::Global().GetString("is_show_aoa"), "0");
    // The next start, offline: the preference decides before (and without) an answer.
    world.data().gameConfig.isShowAOA = true;
    world.data().IsSetupRemoteConfig(false);
    // No fetch can supply a value now, and the flag was put back to true above, so the false below
    // has to come from the stored "0".
    world.analytics->available = false;
    FirebaseManager::Init(nullptr);
    EXPECT_FALSE(world.data().gameConfig.isShowAOA);
}

TEST(RemoteTuning, ParsesWholeNumbersOnly) {
    EXPECT_EQ(game::RemoteTuning::ParseInt("12"), 12);
    EXPECT_EQ(game::RemoteTuning::ParseInt("-3"), -3);
    // The whole text must be a number that fits: the trailing space in "3 " is enough to reject
    // it, and 99999999999 is refused as too large for a 32-bit int instead of being clamped.
    for (const char* bad : {"", "1.5", "x", "3 ", "99999999999"})
        EXPECT_FALSE(game::RemoteTuning::ParseInt(bad)) << bad;
}

}  // namespace
