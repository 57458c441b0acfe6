/*
 * Drives the app-open ad and the backup interstitial against a recording ad network, checking
 * callbacks, the game clock, analytics and retry timing. A test loads an ad or fires a network
 * event by hand, steps the loop so the component can react, then reads the outcome. The two ad
 * kinds meet in the static isShowCheckAOA flag: showing an interstitial raises it, and the next
 * resume uses it up without showing an app-open ad.
 */
#include "game/ads/GoogleMobileAdsManager.h"

#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/data/DataManager.h"
#include "support/ServicesWorld.h"

using engine::AdFormat;
using Kind = engine::AdNetworkEventKind;
using game::GoogleMobileAdsManager;

namespace {

struct AppOpenWorld : ServicesWorld {
    GoogleMobileAdsManager* aoa = nullptr;
    int callbacks = 0;

    explicit AppOpenWorld(bool showAoa = true, bool switchApp = true) {
        StartAnalytics();
        // These come after StartAnalytics because that call writes the same two fields from the
        // remote values; in the other order a false passed in here could be overwritten.
        data().gameConfig.isShowAOA = showAoa;
        data().gameConfig.isSwitchApp = switchApp;
        auto& go = engine::GameObject::Create("AOA");
        // The object stays inactive while the unit ids are filled in, so whatever the component
        // does on activation already finds them.
        go.SetActive(false);
        aoa = &go.AddComponent<GoogleMobileAdsManager>();
        aoa->AOA_UNIT_ID = kAppOpen;
        aoa->BACKFILL_UNIT_ID = kBackfill;
        go.SetActive(true);
        Step();
    }
    std::function<void()> Count() {
        return [this] { ++callbacks; };
    }
    int AppOpenShows() const { return network->Count("Show", AdFormat::AppOpen); }
    void Load() {
        network->MakeReady(AdFormat::AppOpen, kAppOpen);
        Step();
    }
    void LeaveAndReturn() {
        engine().Pause(true);
        engine().Pause(false);
        Step();
    }
};

TEST(AppOpenAds, OffCallsBackAtOnceAndShowsNothing) {
    AppOpenWorld world(false);
    world.Load();
    // The callback is counted before any further step, so with the ads switched off the answer
    // must come from inside the call, even though an ad is ready.
    world.aoa->ShowAOAIfAvailable(world.Count());
    EXPECT_EQ(world.callbacks, 1);
    EXPECT_EQ(world.AppOpenShows(), 0);
}

TEST(AppOpenAds, NothingLoadedStartsLoadAndNeverCallsBack) {
    AppOpenWorld world;
    // Ends the outstanding load as a failure. The count is taken after it, so the one extra load
    // below belongs to the show request.
    world.network->Fire(Kind::LoadFailed, AdFormat::AppOpen, ServicesWorld::kAppOpen, "no fill");
    world.Step();
    const int loads = world.network->Count("Load", AdFormat::AppOpen);
    world.aoa->ShowAOAIfAvailable(world.Count());
    // Ten frames give a late callback time to turn up before the count is checked.
    world.Step(10);
    EXPECT_EQ(world.callbacks, 0);
    EXPECT_EQ(world.network->Count("Load", AdFormat::AppOpen), loads + 1);
}

// One callback is called twice for a single ad, at display and again at close, so code passing it
// in must cope with the second call. The game clock stands still between the two.
TEST(AppOpenAds, ShownAdCallsBackAtImpressionAndClose) {
    AppOpenWorld world;
    world.Load();
    world.aoa->adsPosition = "open_app";
    world.aoa->ShowAOAIfAvailable(world.Count());
    world.network->Fire(Kind::Displayed, AdFormat::AppOpen, ServicesWorld::kAppOpen);
    world.Step();
    EXPECT_EQ(world.callbacks, 1);
    EXPECT_TRUE(world.aoa->isShowingAd());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    world.network->Fire(Kind::Hidden, AdFormat::AppOpen, ServicesWorld::kAppOpen);
    world.Step();
    EXPECT_EQ(world.callbacks, 2);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    ASSERT_EQ(world.analytics->Named("ads_open_app").size(), 1u);
    EXPECT_EQ(world.analytics->Named("ads_open_app")[0].Text("AdsStatus"), "_success");
    EXPECT_EQ(world.analytics->Named("ads_open_app")[0].Text("AdsPosition"), "open_app");
    EXPECT_EQ(world.attribution->Count("af_ads_open_app"), 1);
}

TEST(AppOpenAds, ResumeRules) {
    struct Case {
        const char* name;
        bool switchApp;
        bool leftForAd;
        int resumes;
        int shows;
    };
    for (const Case& c : {Case{"first resume never shows", true, false, 1, 0},
                          Case{"second resume shows", true, false, 2, 1},
                          Case{"switching off shows none", false, false, 2, 0},
                          Case{"return from an ad shows none", true, true, 2, 0}}) {
        AppOpenWorld world(true, c.switchApp);
        world.Load();
        for (int i = 0; i < c.resumes; ++i) {
            // Raised just before the last resume, since one resume clears it. With two resumes it
            // is set at i == 1; set at i == 0 it would be spent on the first resume, which shows
            // nothing anyway.
            if (i == c.resumes - 1 && c.leftForAd) game::AdsManager::isShowCheckAOA(true);
            world.LeaveAndReturn();
        }
        EXPECT_EQ(world.AppOpenShows(), c.shows) << c.name;
        EXPECT_FALSE(game::AdsManager::isShowCheckAOA()) << c.name << ": the flag lasts one resume";
    }
}

TEST(FallbackInterstitial, BackoffDoublesFromTwoToSixtyFour) {
    // Two to the power of the attempt, capped at the sixth: attempt 1 waits 2 s, attempt 6 waits
    // 64 s, and attempts 7 and 8 still wait 64 s.
    const std::vector<float> expected{2, 4, 8, 16, 32, 64, 64, 64};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(GoogleMobileAdsManager::BackoffSeconds(static_cast<int>(i) + 1), expected[i]);

    AppOpenWorld world;
    world.aoa->RequestAndLoadInterstitialAd();
    auto loads = [&] { return world.network->Count("Load", AdFormat::Interstitial); };
    for (int failure = 1; failure <= 3; ++failure) {
        const int before = loads();
        world.network->Fire(Kind::LoadFailed, AdFormat::Interstitial, ServicesWorld::kBackfill);
        world.Step();
        // Stops just short of the deadline, then crosses it. After the first failure there must be
        // no load at about 1.9 s and exactly one by about 2.1 s.
        world.StepSeconds(expected[failure - 1] - 0.1);
        EXPECT_EQ(loads(), before) << "too early after failure " << failure;
        world.StepSeconds(0.2);
        EXPECT_EQ(loads(), before + 1) << "after failure " << failure;
    }
    world.network->MakeReady(AdFormat::Interstitial, ServicesWorld::kBackfill);
    world.Step();
    // A successful load clears the attempt count, so a later failure starts again from the 2 s
    // wait.
    EXPECT_EQ(world.aoa->interstitialRetryAttempt(), 0);
}

TEST(FallbackInterstitial, AnswersDoneOrFailedOnceAndPausesGame) {
    for (Kind ending : {Kind::Hidden, Kind::DisplayFailed}) {
        AppOpenWorld world;
        world.aoa->RequestAndLoadInterstitialAd();
        world.network->MakeReady(AdFormat::Interstitial, ServicesWorld::kBackfill);
        world.Step();
        // Without some time gone by, a clock that had barely begun would also make IsTimeToShowAds
        // false further down.
        world.Advance(100);
        int done = 0, failed = 0;
        world.aoa->ShowInterstitialAd([&] { ++done; }, [&] { ++failed; });
        // Both effects are checked before the network reports anything: the show call itself stops
        // the clock and raises the flag that keeps the coming resume from adding an app-open ad.
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        EXPECT_TRUE(game::AdsManager::isShowCheckAOA());
        world.network->Fire(ending, AdFormat::Interstitial, ServicesWorld::kBackfill);
        world.Step();
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        if (ending == Kind::Hidden) {
            EXPECT_EQ(done, 1);
            EXPECT_EQ(failed, 0);
            EXPECT_FALSE(game::AdsManager::IsTimeToShowAds())
                << "a closed fallback restarts the clock";
        } else {
            EXPECT_EQ(done, 0);
            EXPECT_EQ(failed, 1);
        }
    }
}

TEST(FallbackInterstitial, NotLoadedFailsAtOnce) {
    AppOpenWorld world;
    int done = 0, failed = 0;
    // Nothing was requested, so failure is answered inside the call and no step is needed.
    world.aoa->ShowInterstitialAd([&] { ++done; }, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(done, 0);
}

}  // namespace
