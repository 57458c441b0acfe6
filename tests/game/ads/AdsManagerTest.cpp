/*
 * Checks when AdsManager allows an ad, what it answers to the caller, and what it asks of the
 * network and reports to analytics and attribution. Each case builds its own ServicesWorld, starts
 * the ads, makes an ad ready or moves the clock, requests a show, then fires network events and
 * steps so the game handles them. Answers are compared as whole lists, so an extra or repeated
 * answer fails a test as surely as a wrong one.
 */
#include "game/ads/AdsManager.h"

#include <gtest/gtest.h>

#include "game/ads/MaxHelper.h"
#include "game/data/DataManager.h"
#include "support/ServicesWorld.h"

using engine::AdFormat;
using Kind = engine::AdNetworkEventKind;
using game::AdEvent;
using game::AdsManager;
using game::AdType;

namespace {

struct PacingCase {
    const char* name;
    int interval;
    // Statuses recorded after start, each after a number of seconds.
    std::vector<std::pair<double, AdEvent>> statuses;
    // Seconds from the last status, or from the start if there is none, to the question.
    double waitAfter;
    bool timeToShow;
};

class AdsPacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(AdsPacing, ClockAllowsInterstitialOnlyAfterInterval) {
    const PacingCase& c = GetParam();
    ServicesWorld world;
    world.StartAds(false);
    world.data().gameConfig.timePlayToShowAds = c.interval;
    for (auto [after, event] : c.statuses) {
        // Time passes before the status is recorded, so the clock restarts at the moment of the
        // status and waitAfter counts from there.
        world.Advance(after);
        AdsManager::SetStatus(AdType::Interstitial, event, "ingame", "1");
    }
    world.Advance(c.waitAfter);
    EXPECT_EQ(AdsManager::IsTimeToShowAds(), c.timeToShow);
    // The decision is logged too, and the line has to agree with the answer.
    EXPECT_FALSE(
        world.Logged(c.timeToShow ? "Time to show Ads!" : "Not time to show Ads!").empty());
}

// Success and Close restart the clock; Load and Fail do not. After 40 s, Success, 5 s and Close,
// 29 s more is too soon and 31 s is enough. In the load case 25 + 1 + 5 = 31 s have passed since
// the start, so an ad is allowed. The closing function names the tests, and googletest accepts
// only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Table, AdsPacing,
    ::testing::Values(
        PacingCase{"RightAfterStart", 30, {}, 29, false},
        PacingCase{"OneIntervalAfterStart", 30, {}, 31, true},
        PacingCase{
            "CloseRestartsClock", 30, {{40, AdEvent::Success}, {5, AdEvent::Close}}, 29, false},
        PacingCase{
            "AfterCloseInterval", 30, {{40, AdEvent::Success}, {5, AdEvent::Close}}, 31, true},
        PacingCase{"RewardSuccessRestartsClock", 30, {{40, AdEvent::Success}}, 20, false},
        PacingCase{"LoadDoesNotMoveClock", 30, {{25, AdEvent::Load}, {1, AdEvent::Fail}}, 5, true},
        PacingCase{"ZeroIntervalRightAfterClose", 0, {{40, AdEvent::Close}}, 0.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The one decision: the clock first, then whose ad; with none ready a load is asked for
// whatever the clock says, and a ready one is not asked for again.
TEST(AdsManager, ShouldShowInterstitialAsksTheClockThenTheNetwork) {
    struct Case {
        double after;
        bool ready;
        game::InterstitialChoice choice;
        // Load requests added by the one decision, not the total.
        int loads;
    };
    using C = game::InterstitialChoice;
    // 5 s falls before the interval and 31 s after it. With the clock open, a ready ad gives
    // Network and none ready gives Fallback; with it closed the choice is None either way.
    for (const Case& c : {Case{5, false, C::None, 1}, Case{5, true, C::None, 0},
                          Case{31, true, C::Network, 0}, Case{31, false, C::Fallback, 1}}) {
        SCOPED_TRACE(testing::Message() << c.after << " s, ready " << c.ready);
        ServicesWorld world;
        world.StartAds();
        if (c.ready) world.network->MakeReady(AdFormat::Interstitial, ServicesWorld::kInter);
        world.Step();
        // Starting the ads has already asked for loads, so later counts are measured against this
        // one.
        const int loads = world.network->Count("Load", AdFormat::Interstitial);
        ASSERT_EQ(AdsManager::InterstitialIsReady(), c.ready);
        EXPECT_EQ(world.network->Count("Load", AdFormat::Interstitial), loads)
            << "asking whether one is ready asks the network for nothing";
        world.Advance(c.after);
        EXPECT_EQ(AdsManager::ShouldShowInterstitial(), c.choice);
        EXPECT_EQ(world.network->Count("Load", AdFormat::Interstitial), loads + c.loads);
    }
}

TEST(AdsManager, InterstitialRefusedByClockAnswersOnceWithoutStatus) {
    ServicesWorld world;
    world.StartAds();
    ServicesWorld::Answers answers;
    // Kept to show that a refusal leaves the last recorded status as it was.
    const AdEvent before = AdsManager::currentEvent();
    AdsManager::ShowInterstitial(answers.Callback(), "ingame", "3");
    EXPECT_EQ(answers.events, std::vector{AdEvent::NotTimeToShow});
    EXPECT_EQ(AdsManager::currentEvent(), before);
    EXPECT_TRUE(AdsManager::isAdShowing());
}

TEST(AdsManager, InterstitialShownAnswersSuccessOnceAndPausesGame) {
    ServicesWorld world;
    world.StartAds();
    world.network->MakeReady(AdFormat::Interstitial, ServicesWorld::kInter);
    world.Step();
    // Moves past the interval; otherwise the clock would refuse and the answer would be
    // NotTimeToShow.
    world.Advance(31);
    ServicesWorld::Answers answers;
    AdsManager::ShowInterstitial(answers.Callback(), "ingame", "3");
    world.Step();
    // The game stands still while the ad is up and must run again once it is hidden.
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(AdsManager::isShowCheckAOA());
    world.network->Fire(Kind::Displayed, AdFormat::Interstitial, ServicesWorld::kInter);
    world.Step();
    world.network->Fire(Kind::Hidden, AdFormat::Interstitial, ServicesWorld::kInter);
    world.Step(2);
    EXPECT_EQ(answers.events, std::vector{AdEvent::Success});
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(world.attribution->Count("af_inters_logicgame"), 1);
    EXPECT_EQ(world.attribution->Count("af_inters_successfullyloaded"), 1);
    // Showing and closing the ad restarted the clock, so the next one has to wait again.
    EXPECT_FALSE(AdsManager::IsTimeToShowAds());
}

TEST(AdsManager, RewardedAnswersExactlyOnce) {
    struct Case {
        std::vector<Kind> events;
        std::vector<AdEvent> answers;
    };
    // The first deciding event settles the answer: a reward before hiding is Success, hiding
    // without one is Close, and a failed display is Fail. The event after it must add nothing.
    for (const Case& c : {Case{{Kind::RewardReceived, Kind::Hidden}, {AdEvent::Success}},
                          Case{{Kind::Hidden, Kind::LoadFailed}, {AdEvent::Close}},
                          Case{{Kind::DisplayFailed, Kind::Hidden}, {AdEvent::Fail}}}) {
        ServicesWorld world;
        world.StartAds();
        world.network->MakeReady(AdFormat::Rewarded, ServicesWorld::kReward);
        world.Step();
        ServicesWorld::Answers answers;
        AdsManager::ShowVideoReward(answers.Callback(), "level_2", "2");
        world.Step();
        for (Kind k : c.events) {
            world.network->Fire(k, AdFormat::Rewarded, ServicesWorld::kReward);
            // Steps after each event so that they are handled one by one, in the order fired.
            world.Step();
        }
        // Longer than the three seconds a rewarded request may wait, so a late second answer would
        // be caught here.
        world.StepSeconds(4);
        EXPECT_EQ(answers.events, c.answers);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}

TEST(AdsManager, RewardedOfflineAnswersNotInternetWithoutAskingNetwork) {
    ServicesWorld world;
    world.StartAds();
    // Cut off after the start, so the ads are set up and the refusal comes from the missing
    // connection.
    world.reachability->reachable(false);
    const int shows = world.network->Count("Show", AdFormat::Rewarded);
    ServicesWorld::Answers answers;
    AdsManager::ShowVideoReward(answers.Callback(), "level_1", "1");
    EXPECT_EQ(answers.events, std::vector{AdEvent::NotInternet});
    EXPECT_EQ(world.network->Count("Show", AdFormat::Rewarded), shows);
    EXPECT_EQ(world.attribution->Count("af_rewarded_logicgame"), 0);
}

TEST(AdsManager, RewardedNotReadyWaitsThreeSecondsThenNotAvailable) {
    ServicesWorld world;
    world.StartAds();
    ServicesWorld::Answers answers;
    AdsManager::ShowVideoReward(answers.Callback(), "level_1", "1");
    world.StepSeconds(2.9);
    EXPECT_TRUE(answers.events.empty());
    // 2.9 s and 0.2 s lie on either side of the three-second limit: silent before it, answered
    // just after.
    world.StepSeconds(0.2);
    EXPECT_EQ(answers.events, std::vector{AdEvent::NotAvailable});
}

TEST(AdsManager, ShowWhileAdOnScreenAnswersNotAvailable) {
    ServicesWorld world;
    world.StartAds();
    world.network->MakeReady(AdFormat::Rewarded, ServicesWorld::kReward);
    world.Step();
    ServicesWorld::Answers first, second;
    AdsManager::ShowVideoReward(first.Callback(), "level_1", "1");
    // A second ad is made ready so that the refusal is due to the first one being on screen, not
    // to having nothing to show.
    world.network->MakeReady(AdFormat::Rewarded, ServicesWorld::kReward);
    world.Step();
    AdsManager::ShowVideoReward(second.Callback(), "level_1", "1");
    EXPECT_EQ(second.events, std::vector{AdEvent::NotAvailable});
    // The first request has seen no closing event, so it is still open and must not be answered by
    // the second.
    EXPECT_TRUE(first.events.empty());
}

TEST(AdsManager, MaxRetriesThreeTimesThenStopsUntilShowRequest) {
    ServicesWorld world;
    world.StartAds();
    // Counts afresh at each call, so the checks below see the current total.
    auto loads = [&] { return world.network->Count("Load", AdFormat::Interstitial); };
    const int first = loads();
    ASSERT_EQ(first, 1);
    for (int failure = 1; failure <= 4; ++failure) {
        world.network->Fire(Kind::LoadFailed, AdFormat::Interstitial, ServicesWorld::kInter,
                            "no fill");
        world.Step();
        world.StepSeconds(3.1);
        // Each of the first three failures brings one new load after its three-second wait, so the
        // totals run 2, 3, 4 and then stay at 4.
        EXPECT_EQ(loads(), first + std::min(failure, 3)) << "after failure " << failure;
    }
    EXPECT_EQ(world.Logged("re-trying in 3 seconds").size(), 3u);
    // A show request that finds nothing starts a fresh series.
    world.Advance(31);
    game::MaxHelper::ShowNow(AdType::Interstitial, {}, "ingame", "1");
    // The request set the retry count back to zero; otherwise the next failure would find the
    // series used up.
    EXPECT_EQ(game::MaxHelper::instance()->Slot(AdType::Interstitial).countTry, 0);
    world.network->Fire(Kind::LoadFailed, AdFormat::Interstitial, ServicesWorld::kInter, "no fill");
    world.Step();
    world.StepSeconds(3.1);
    // Three retries from the first series, one load from the show request and one retry after the
    // new failure: 1 + 3 + 2 = 6.
    EXPECT_EQ(loads(), first + 3 + 2);
}

// The choices without a working network: AdMob logs that it is not built and answers at
// once; ironSource is not connected, so a video fails after its wait.
TEST(AdsManager, ChoicesWithoutANetworkStillAnswerEveryRequest) {
    struct Case {
        const char* name;
        game::AdMobile network;
        // rewardLater is the full list after the wait, including answers given at once; for AdMob
        // it stays at one entry.
        std::vector<AdEvent> rewardAtOnce, rewardLater;
        const char* logged;
    };
    for (const Case& c :
         {Case{"AdMob",
               game::AdMobile::ADMOD,
               {AdEvent::NotAvailable},
               {AdEvent::NotAvailable},
               "AdmobVideoReward.Show(onSuccess, placement);  Not implement!!"},
          Case{"ironSource", game::AdMobile::IRONSOURCE, {}, {AdEvent::Fail}, nullptr}}) {
        SCOPED_TRACE(c.name);
        ServicesWorld world;
        auto& ads = world.StartAds(false);
        ads.adNetWork = c.network;
        // Gets the clock out of the way, so the interstitial's NotAvailable comes from the chosen
        // network.
        world.Advance(31);
        ServicesWorld::Answers inter, reward;
        AdsManager::ShowInterstitial(inter.Callback(), "ingame", "1");
        AdsManager::ShowVideoReward(reward.Callback(), "level_1", "1");
        EXPECT_EQ(inter.events, std::vector{AdEvent::NotAvailable});
        EXPECT_EQ(reward.events, c.rewardAtOnce);
        world.StepSeconds(3.1);
        EXPECT_EQ(reward.events, c.rewardLater);
        if (c.logged) {
            EXPECT_FALSE(world.Logged(c.logged).empty());
        }
    }
}

TEST(AdsManager, InitIsSetWhenStartBeginsSoItRunsOnce) {
    ServicesWorld world;
    world.StartAds(false);
    // Read before any further step: the flag is already set while the start is still under way,
    // which keeps a second start from initialising again.
    EXPECT_TRUE(AdsManager::isInit());
    world.StepSeconds(2.1);
    const auto inits = std::count_if(world.network->calls.begin(), world.network->calls.end(),
                                     [](auto& c) { return c.what == "Initialise"; });
    EXPECT_EQ(inits, 1);
}

TEST(AdsManager, MrecReplacesBannerAndBack) {
    ServicesWorld world;
    world.StartAds();
    AdsManager::ShowMREC({}, "LevelList", "LevelList");
    ASSERT_FALSE(world.network->calls.empty());
    // The last call is what counts: the banner is hidden after the medium rectangle is requested,
    // and shown again once the rectangle goes.
    EXPECT_EQ(world.network->calls.back().what, "Hide");
    EXPECT_EQ(world.network->calls.back().format, AdFormat::Banner);
    AdsManager::HideMREC();
    EXPECT_EQ(world.network->calls.back().what, "Show");
    EXPECT_EQ(world.network->calls.back().format, AdFormat::Banner);
    EXPECT_EQ(world.analytics->Named("ad_mrec_show").size(), 1u);
}

// The screens keep the medium rectangle's band free while it is up, the banner's otherwise.
TEST(AdsManager, TheReservedBandFollowsTheAdOnScreen) {
    ServicesWorld world;
    world.StartAds();
    EXPECT_EQ(AdsManager::ReservedBand(), AdFormat::Banner);
    AdsManager::ShowMREC({}, "LevelList", "LevelList");
    EXPECT_EQ(AdsManager::ReservedBand(), AdFormat::MRec);
    AdsManager::HideMREC();
    EXPECT_EQ(AdsManager::ReservedBand(), AdFormat::Banner);
}

// A tap on our own ad for a page plays that page when it is open to the player, else shows
// the level list; a name we do not have changes nothing.
TEST(AdsManager, ATappedPageAdLeadsToItsLevel) {
    struct Case {
        const char* landing;
        bool plays, lists;
    };
    for (const Case& c : {Case{"Level_1", true, false}, Case{"Level_4", false, true},
                          Case{"Level_404", false, false}}) {
        SCOPED_TRACE(c.landing);
        ServicesWorld world;
        world.StartAds();
        // Drops what the start itself posted, so the counts below come from the click alone.
        world.ClearPosts();
        world.network->FireClick(AdFormat::MRec, ServicesWorld::kMrec, c.landing);
        world.Step();
        EXPECT_EQ(world.PostsOf(game::EventID::InitLevel).size(), c.plays ? 1u : 0u);
        EXPECT_EQ(world.PostsOf(game::EventID::ShowListLevel).size(), c.lists ? 1u : 0u);
        if (c.plays) {
            // The post alone does not tell which level starts, so the current stage is compared
            // with the page in the ad.
            auto current = world.data().CurrentStage();
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(current->name.value_or(""), c.landing);
        }
    }
}

TEST(AdsManager, RevenueGoesToBothImpressionEventsAndAttribution) {
    ServicesWorld world;
    world.StartAds();
    world.network->FireRevenue(AdFormat::Interstitial, ServicesWorld::kInter, 0.0125);
    world.Step();
    ASSERT_EQ(world.analytics->Named("ad_impression").size(), 1u);
    ASSERT_EQ(world.analytics->Named("ad_impression_abi").size(), 1u);
    const auto params = world.analytics->Named("ad_impression")[0].params;
    // Stops here if the count is off, since the value is read by position; a parameter added or
    // moved before it means changing index 4.
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(params[4].name, "value");
    EXPECT_DOUBLE_EQ(std::get<double>(params[4].value), 0.0125);
    EXPECT_EQ(world.attribution->revenues, std::vector{0.0125});
}

}  // namespace
