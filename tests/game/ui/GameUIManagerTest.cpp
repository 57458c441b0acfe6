/*
 * Drives the main scene through posted game events and checks which panels end up shown, how long
 * the splash stays, when the network is tested and when the rating popup appears. Events go into
 * the world, simulated frames run so that animations can finish, and then panel statuses, recorded
 * posts or stored preferences are read. The services, DataManager and Preferences are global, so
 * each test creates its service guard before the world, which also makes the guard outlive it.
 */
#include "game/ui/GameUIManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

#include "ScreensWorld.h"
#include "engine/io/Preferences.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/Services.h"
#include "game/data/DataManager.h"
#include "game/ui/UICore.h"

using game::EventID;
using game::UIAnimStatus;

namespace {

// Expected lists must follow this order, not the order of opening. A panel missing here is never
// reported, so a new screen has to be added before a test can notice it.
const std::vector<std::string> kPanels{"Home",          "ListLevel", "MyPages",      "Setting",
                                       "PopupLanguage", "PopupRate", "PopupInternet"};

// The panels shown now, in kPanels order.
std::vector<std::string> Shown(const ScreensWorld& s) {
    std::vector<std::string> out;
    for (const auto& name : kPanels) {
        // A panel absent from the scene counts as not shown, and so does one still sliding,
        // because only IsShow is accepted. Callers therefore let the slides finish before asking.
        auto* anim = s.Get<game::UIAnimation>("Canvas/" + name);
        if (anim && anim->status == UIAnimStatus::IsShow) out.push_back(name);
    }
    return out;
}

struct Services {
    std::shared_ptr<engine::FixedReachability> net = std::make_shared<engine::FixedReachability>();
    Services() { engine::Services::SetReachability(net); }
    ~Services() { engine::Services::Reset(); }
};

}  // namespace

// Which event opens and closes which screen; the others stay as they were.
TEST(GameUIManager, ScreenGraph) {
    Services services;
    ScreensWorld s;
    ASSERT_NE(s.scene, nullptr);
    s.Seconds(6.5);  // the first splash, then the home screen
    EXPECT_FALSE(s.Active("Canvas/Splash"));
    struct Route {
        EventID post;
        game::EventParam param;
        std::vector<std::string> shown;
    };
    // Each row starts from the state the row before it left, so the order matters: InitLevel is
    // posted when Home is the only panel up, and that is why nothing remains after it.
    const std::vector<Route> routes{
        {EventID::ShowListLevel, {}, {"Home", "ListLevel"}},
        {EventID::ShowSetting, {}, {"Home", "ListLevel", "Setting"}},
        {EventID::ShowLanguage, {}, {"Home", "ListLevel", "Setting", "PopupLanguage"}},
        {EventID::HideLanguage, {}, {"Home", "ListLevel", "Setting"}},
        {EventID::HideSetting, {}, {"Home", "ListLevel"}},
        {EventID::HideListLevel, {}, {"Home"}},
        {EventID::ShowMyPages, {}, {"Home", "MyPages"}},
        {EventID::HideMyPages, {}, {"Home"}},
        {EventID::InitLevel, {}, {}},
        {EventID::InternetConnection, false, {"PopupInternet"}},
        {EventID::InternetConnection, true, {}},
        {EventID::ShowHome, {}, {"Home"}},
        {EventID::HideHome, {}, {}},
    };
    for (const Route& r : routes) {
        s.w.Post(r.post, r.param);
        s.Seconds(0.6);
        EXPECT_EQ(Shown(s), r.shown) << "after " << engine::EnumLabel(r.post);
    }
    // One post is the last row's own, the other comes from the handling of InitLevel: 1 + 1 = 2.
    EXPECT_EQ(s.w.PostsOf(EventID::HideHome).size(), 2u) << "a level start closes the home screen";
}

// The back key closes the top popup, then the screen under it, then goes home.
TEST(GameUIManager, BackKeyClosesTheTopmostFirst) {
    Services services;
    ScreensWorld s;
    s.Seconds(6.5);
    s.w.Post(EventID::InitLevel);
    s.Seconds(3);
    for (EventID open : {EventID::ShowListLevel, EventID::ShowSetting, EventID::ShowLanguage}) {
        s.w.Post(open);
        s.Seconds(0.6);
    }
    auto* router = s.Get<game::GameUIManager>("GameUI");
    ASSERT_NE(router, nullptr);
    // Home was closed by the level start, so the first three steps close PopupLanguage, Setting
    // and ListLevel in turn, and the fourth brings Home back.
    std::vector<std::vector<std::string>> after{
        {"ListLevel", "Setting"}, {"ListLevel"}, {}, {"Home"}};
    for (const auto& expected : after) {
        EXPECT_TRUE(router->Back());
        s.Seconds(0.6);
        EXPECT_EQ(Shown(s), expected);
    }
    EXPECT_FALSE(router->Back()) << "nothing above the home screen";
}

// The first run fills the bar over 5 s, later runs over 4 s; "isFirstOpen" flips once.
TEST(GameUIManager, FirstRunAgainstLaterRuns) {
    Services services;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pagecraft_runs_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        // The inner scope ends the first world before the second one opens the same folder, as a
        // real restart would.
        ScreensWorld first(data);
        first.Seconds(4.6);
        EXPECT_TRUE(first.Active("Canvas/Splash"));
        EXPECT_TRUE(game::GameUIManager::isFirstOpen());
        // 4.6 + 0.6 = 5.2 s lies just past the 5 s fill. The later run is probed the same way
        // around 4 s, at 3.7 s and at 3.7 + 0.5 = 4.2 s.
        first.Seconds(0.6);
        EXPECT_FALSE(first.Active("Canvas/Splash"));
        // The fallback is 1, so a value that was never stored fails here instead of passing as 0.
        EXPECT_EQ(engine::Preferences::Global().GetInt("isFirstOpen", 1), 0);
    }
    ScreensWorld later(data);
    later.Seconds(3.7);
    EXPECT_TRUE(later.Active("Canvas/Splash"));
    later.Seconds(0.5);
    EXPECT_FALSE(later.Active("Canvas/Splash"));
    EXPECT_FALSE(game::GameUIManager::isFirstOpen());
    std::filesystem::remove_all(data);
}

// With the check period 3, the 3rd and the 6th level start test the network.
TEST(GameUIManager, ConnectivityCheckedOnThe3rdAnd6thLevelStarts) {
    Services services;
    services.net->reachable(false);
    ScreensWorld s;
    s.Seconds(1);
    auto& config = game::DataManager::Instance()->gameConfig;
    config.levelStartCheck = 0;  // index 0 is always unlocked
    config.levelCountdown = 3;
    auto* router = s.Get<game::GameUIManager>("GameUI");
    router->countdownCheckInternet = 3;
    std::vector<int> checked;
    for (int start = 1; start <= 7; ++start) {
        s.w.ClearPosts();
        s.w.Post(EventID::InitLevel);
        // Read straight after the post, before any frame runs: the handler has to report the lost
        // network within the same call.
        if (!s.w.PostsOf(EventID::InternetConnection).empty()) checked.push_back(start);
        s.Frames(2);
    }
    EXPECT_EQ(checked, (std::vector<int>{3, 6}));

    services.net->reachable(true);
    s.w.ClearPosts();
    // These are starts 8, 9 and 10 of this world, so the check due at the 9th falls among them.
    for (int start = 1; start <= 3; ++start) s.w.Post(EventID::InitLevel);
    EXPECT_TRUE(s.w.PostsOf(EventID::InternetConnection).empty())
        << "a network found posts nothing";
}

// Rating after the win of level showRateLevel, whichever win handler runs first; never
// again once rated or closed.
TEST(GameUIManager, RatingFollowsTheWonLevel) {
    Services services;
    ScreensWorld s;
    s.Seconds(6.5);
    auto& config = game::DataManager::Instance()->gameConfig;
    config.isShowRate = true;
    config.showRateLevel = 1;
    s.w.Post(EventID::InitLevel);  // level 1
    s.Seconds(1);
    s.w.Post(EventID::WinLevel);
    s.Seconds(0.6);
    EXPECT_EQ(Shown(s), std::vector<std::string>{"PopupRate"});
    // Hiding the popup without rating is enough to store "rate" as 1, which is what keeps the
    // second win quiet.
    s.Get<game::UICore>("Canvas/PopupRate")->Hide();
    s.Seconds(0.6);
    EXPECT_EQ(engine::Preferences::Global().GetInt("rate"), 1);
    s.w.Post(EventID::InitLevel);
    s.w.Post(EventID::WinLevel);
    s.Seconds(0.6);
    EXPECT_TRUE(Shown(s).empty());
}
