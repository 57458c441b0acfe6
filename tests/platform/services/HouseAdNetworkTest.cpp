/*
 * Runs the house ad network inside a headless engine and checks the events it reports, the objects
 * it puts into the scene and the frames drawn from them. A test loads an ad, shows it, moves the
 * clock and closes it, while the fixture's listener gathers the events into one list. Time is a
 * value the fixture hands to Tick, so latencies and countdowns pass without sleeping. Reports are
 * read after an engine step, and tests clear the list when just the later events matter.
 */
#include "platform/services/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/EngineComponents.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/kit/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/view/SceneRenderer.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/sdl/PngFile.h"
#include "support/HeadlessWorld.h"

using engine::AdFormat;
using Kind = engine::AdNetworkEventKind;
using platform::HouseAdNetwork;
using namespace std::chrono_literals;

namespace {

// A headless engine with one ad network and a record of what it reports. Members are destroyed in
// reverse order, so the connection goes before the list its listener writes to and before the
// network itself.
struct HouseWorld : HeadlessWorld {
    HouseAdNetwork network;
    std::vector<engine::AdNetworkEvent> heard;
    engine::Connection listening;
    // The fixture's own clock, which moves in Pass and is set back to the present where a test
    // starts a new count.
    std::chrono::steady_clock::time_point now = HouseAdNetwork::Now();

    explicit HouseWorld(HouseAdNetwork::Options o = {}) : network(Prepare(o)) {
        listening =
            network.AddListener([this](const engine::AdNetworkEvent& e) { heard.push_back(e); });
    }
    // Static because it runs in the initializer list, before the other members exist. The three
    // fields set here replace whatever the caller passed; other options go through unchanged.
    static HouseAdNetwork::Options Prepare(HouseAdNetwork::Options o) {
        o.latency = 1000ms;
        // The single page ad on offer. Its 4 turns up in the headline and its Level_4 in the
        // click's landing.
        o.previews = {{"art/covers/rose.svg", 4, "Level_4"}};
        o.seed = 7;
        return o;
    }
    // Moves the network's clock and lets its reports arrive.
    void Pass(std::chrono::milliseconds d) {
        // Steps add up: 500 ms and then 600 ms put the clock 1100 ms past the last reading.
        now += d;
        network.Tick(now);
        Step();
    }
    std::vector<Kind> Kinds() const {
        std::vector<Kind> k;
        for (auto& e : heard) k.push_back(e.kind);
        return k;
    }
    // Starts a load and jumps past the 1000 ms latency, so its outcome, Loaded or LoadFailed, is
    // in the list on return.
    void LoadAndWait(AdFormat format, const char* unit) {
        network.Load(format, unit);
        // Read after Load, so that 1100 ms from here lies beyond a 1000 ms wait that began with
        // the call. It also takes back any lead the clock gained from earlier jumps.
        now = HouseAdNetwork::Now();
        Pass(1100ms);
    }
};

TEST(HouseAdNetwork, ModesDecideHowLoadsEnd) {
    struct Case {
        int cycles;
        const char* error;
    };
    // The number of CycleMode calls picks the mode: none fills the load, one gives no fill, two
    // act as if offline. Each case gets a fresh world, so the cycles do not add up from case to
    // case.
    for (const Case& c : {Case{0, ""}, Case{1, "no fill"}, Case{2, "no internet connection"}}) {
        HouseWorld world;
        for (int i = 0; i < c.cycles; ++i) world.network.CycleMode();
        world.LoadAndWait(AdFormat::Interstitial, "inter");
        ASSERT_EQ(world.heard.size(), 1u) << c.error;
        EXPECT_EQ(world.heard[0].kind, c.cycles == 0 ? Kind::Loaded : Kind::LoadFailed);
        EXPECT_EQ(world.heard[0].error, c.error);
        EXPECT_EQ(world.network.IsReady(AdFormat::Interstitial, "inter"), c.cycles == 0);
    }
}

TEST(HouseAdNetwork, NothingArrivesBeforeTheLatency) {
    HouseWorld world;
    world.network.Load(AdFormat::Rewarded, "reward");
    // Puts the clock at the present, so the first check falls at 500 ms, short of the 1000 ms
    // latency, and the second at 1100 ms, just past it.
    world.now = HouseAdNetwork::Now();
    world.Pass(500ms);
    EXPECT_TRUE(world.heard.empty());
    world.Pass(600ms);
    EXPECT_EQ(world.Kinds(), std::vector{Kind::Loaded});
}

TEST(HouseAdNetwork, RewardOnlyWhenCountdownRanOut) {
    for (bool waitForReward : {false, true}) {
        HouseWorld world;
        world.LoadAndWait(AdFormat::Rewarded, "reward");
        // Drops the Loaded event, leaving what the show itself causes.
        world.heard.clear();
        world.network.Show(AdFormat::Rewarded, "reward", "level_1");
        // LoadAndWait left the clock about 1100 ms ahead; without this the lead would count toward
        // the countdown.
        world.now = HouseAdNetwork::Now();
        world.network.PressClose();  // too early: the button is not there yet
        world.Pass(3100ms);
        // At 3100 ms the ad can be closed but the five second countdown still runs, so closing
        // forfeits the reward. Another 2000 ms makes 5100 ms, and the same close then comes with
        // the reward.
        if (waitForReward) world.Pass(2000ms);
        // What the screen tells: a reward to come, or one earned.
        EXPECT_EQ(engine::GameObject::Find("Countdown") != nullptr, !waitForReward);
        EXPECT_EQ(engine::GameObject::Find("Earned") != nullptr, waitForReward);
        world.network.PressClose();
        world.Step();
        const auto kinds = world.Kinds();
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::RewardReceived),
                  waitForReward ? 1 : 0);
        // Hidden comes last, so a listener that hears it already knows whether a reward was
        // earned.
        EXPECT_EQ(kinds.back(), Kind::Hidden);
        EXPECT_FALSE(world.network.FullScreenShowing());
    }
}

TEST(HouseAdNetwork, ShowWithoutAdOrOverAnotherFails) {
    HouseWorld world;
    world.network.Show(AdFormat::Interstitial, "inter", "ingame");
    world.LoadAndWait(AdFormat::Interstitial, "inter");
    // The second ad is loaded as well, so its failed show below comes from the interstitial on
    // screen and not from a missing ad.
    world.LoadAndWait(AdFormat::AppOpen, "aoa");
    // Drops the load events and whatever the show without an ad reported; the expected list covers
    // the two shows that follow.
    world.heard.clear();
    world.network.Show(AdFormat::Interstitial, "inter", "ingame");
    world.network.Show(AdFormat::AppOpen, "aoa", "open_app");
    world.Step();
    EXPECT_EQ(world.Kinds(),
              (std::vector{Kind::Displayed, Kind::RevenuePaid, Kind::DisplayFailed}));
}

// The close button's tap ends the ad whose view holds the button: it leaves the screen at
// once and its objects go the frame after.
TEST(HouseAdNetwork, TappingTheCloseButtonHidesTheAdAndFreesItsView) {
    HouseWorld world;
    engine::RegisterEngineComponents();
    auto& events = engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    platform::HeadlessRenderDevice device(540, 960, HeadlessWorld::SourcePath("assets"));
    engine::SceneRenderer renderer(device);
    world.LoadAndWait(AdFormat::Interstitial, "inter");
    world.network.Show(AdFormat::Interstitial, "inter", "ingame");
    world.Pass(3100ms);
    world.heard.clear();
    // Finds the ad's root object by name. Destroyed objects are skipped, since one can still be
    // listed among the roots.
    auto houseAd = [&]() -> engine::GameObject* {
        for (const auto& root : world.engine().scene().Roots())
            if (root->name() == "HouseAd" && !root->IsDestroyed()) return root.get();
        return nullptr;
    };
    ASSERT_NE(houseAd(), nullptr);
    renderer.Render(world.engine().scene());
    const engine::Vec2 close{540 - 55, 55};  // the corner button, at half the design size
    events.PointerDown(0, close);
    world.Step();
    events.PointerUp(0, close);
    // No step has run since the release, so these checks see what the tap did by itself: the ad is
    // inactive and no longer counts as showing, but its object still exists. The two steps below
    // deliver Hidden and free the object.
    EXPECT_FALSE(world.network.FullScreenShowing());
    ASSERT_NE(houseAd(), nullptr);
    EXPECT_FALSE(houseAd()->activeInHierarchy());
    world.Step(2);
    EXPECT_EQ(world.Kinds(), std::vector{Kind::Hidden});
    EXPECT_EQ(houseAd(), nullptr);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

// The back key belongs to the ad covering the game: nothing before its close button
// shows, a close after; either way the screens below never see it.
TEST(HouseAdNetwork, BackKeyClosesOnlyOnceTheCloseButtonShows) {
    HouseWorld world;
    engine::Input& input = world.engine().input().raw;
    world.LoadAndWait(AdFormat::Interstitial, "inter");
    world.network.Show(AdFormat::Interstitial, "inter", "ingame");
    // Starts the count at the show, so the first back key comes well before the close button and
    // the second 3100 ms later, after it.
    world.now = HouseAdNetwork::Now();
    input.Back();
    world.Step();
    EXPECT_TRUE(world.network.FullScreenShowing()) << "no close before the button";
    EXPECT_FALSE(input.backPressed()) << "the screens below never see it";
    world.Pass(3100ms);
    input.Back();
    world.Step();
    world.Step();
    EXPECT_FALSE(world.network.FullScreenShowing());
    EXPECT_FALSE(input.backPressed());
    EXPECT_EQ(world.Kinds().back(), Kind::Hidden);
}

// A page's ad names its level in the click, so the game can open it; the card names none.
TEST(HouseAdNetwork, AClickNamesTheLevelThePageAdShows) {
    HouseWorld world;
    std::vector<std::string> landings;
    // One preview makes two different ads: the first show brings the page ad with its level, the
    // second the card with an empty landing.
    for (int i = 0; i < 2; ++i) {
        world.LoadAndWait(AdFormat::Interstitial, "inter");
        world.network.Show(AdFormat::Interstitial, "inter", "ingame");
        // Pressed before the close button is due, so a click does not depend on it.
        world.network.PressAd();
        world.Pass(3100ms);
        world.network.PressClose();
        world.Step();
    }
    // The list was never cleared, so it also holds the loads, shows and closes of both rounds;
    // just the clicks are picked out.
    for (const auto& e : world.heard)
        if (e.kind == Kind::Clicked) landings.push_back(e.landing);
    EXPECT_EQ(landings, (std::vector<std::string>{"Level_4", ""}));
}

// Every word an ad shows follows the game's language, also on an ad already up.
TEST(HouseAdNetwork, AdWordsFollowTheLanguage) {
    HouseWorld world;
    auto& words = engine::Localization::Global();
    ASSERT_TRUE(words.LoadTables(HeadlessWorld::SourcePath("assets/Resources/Localization")));
    ASSERT_TRUE(words.CurrentLanguage("German"));
    world.LoadAndWait(AdFormat::Rewarded, "reward");
    world.network.Show(AdFormat::Rewarded, "reward", "level_1");
    world.Pass(100ms);
    // Reads the text below a named object. A missing object and a missing text give different
    // strings, so a failed check tells which one it was instead of crashing on a null pointer.
    auto text = [](const char* parent) {
        engine::GameObject* g = engine::GameObject::Find(parent);
        if (!g) return std::string("(none)");
        auto* t = g->GetComponentInChildren<engine::Text>();
        return t ? t->text : std::string("(no text)");
    };
    EXPECT_EQ(text("Headline"), "Gestalte Seite 4!");
    EXPECT_EQ(text("Call"), "Tippe für Pagecraft");
    EXPECT_EQ(text("Countdown"), "Belohnung in 5 s");
    // Nothing ticks or steps between the switch and the checks, so the labels of the ad on screen
    // must already read in the new language.
    ASSERT_TRUE(words.CurrentLanguage("Japanese"));
    EXPECT_EQ(text("Headline"), "4ページ目をデコろう！");
    EXPECT_EQ(text("Countdown"), "報酬まであと 5 秒");
}

// Each ad drawn by the headless device, written next to the build for a look.
TEST(HouseAdNetwork, DrawsEveryAd) {
    HouseWorld world;
    engine::RegisterEngineComponents();
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    platform::HeadlessRenderDevice device(540, 960, HeadlessWorld::SourcePath("assets"));
    engine::SceneRenderer renderer(device);
    // The pictures land in a fixed folder under the source tree's build directory, and each run
    // writes the same names again.
    const auto out = HeadlessWorld::SourcePath("build") / "house_ads";
    std::filesystem::create_directories(out);
    // Steps once before drawing, so that a show, close or hide made just before has taken effect
    // in the picture.
    auto shoot = [&](const char* name) {
        world.Step();
        renderer.Render(world.engine().scene());
        const engine::PixelBuffer frame = device.ReadPixels();
        EXPECT_TRUE(platform::SavePng(frame, out / (std::string(name) + ".png")));
        return frame;
    };
    world.LoadAndWait(AdFormat::Interstitial, "inter");
    world.network.Show(AdFormat::Interstitial, "inter", "ingame");
    world.Pass(3100ms);
    const auto inter = shoot("interstitial");
    // The middle of the 540 by 960 frame.
    EXPECT_NE(inter.At(270, 480).r, 0) << "the page preview is drawn";
    world.network.PressClose();
    world.LoadAndWait(AdFormat::Rewarded, "reward");
    world.network.Show(AdFormat::Rewarded, "reward", "level_1");
    world.Pass(1000ms);
    shoot("rewarded_new_pages");
    // One second in is too early to close: the ad stays up and the next picture shows its earned
    // state.
    world.network.PressClose();
    world.Pass(5000ms);
    shoot("rewarded_earned");
    world.network.PressClose();
    // Banner and MRec are shown without a Load before them, and the banner is taken down by Hide
    // rather than by a close.
    world.network.Show(AdFormat::Banner, "banner", "");
    shoot("banner");
    world.network.Hide(AdFormat::Banner, "banner");
    world.network.Show(AdFormat::MRec, "mrec", "LevelList");
    shoot("mrec");
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
}

}  // namespace
