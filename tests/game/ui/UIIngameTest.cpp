/*
 * Plays the main scene over fake services and checks the HUD and the rating popup from outside:
 * events are posted or buttons invoked, frames are stepped, and the tests read the texts, the
 * posted events and the calls that reached the fake ad network. An ad stays open until the test
 * fires its closing event, which FinishVideo does for rewarded videos and a local lambda for
 * interstitials. Loading and start-up happen in the HudWorld constructor, so the tests compare ad
 * counts with a value taken beforehand and clear old posts before they count new ones.
 */
#include "game/ui/UIIngame.h"

#include <gtest/gtest.h>

#include "engine/kit/Localization.h"
#include "engine/ui/Text.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/ads/AdsManager.h"
#include "game/data/DataManager.h"
#include "game/ui/UIPopupRate.h"
#include "support/ServicesWorld.h"

using engine::AdFormat;
using Kind = engine::AdNetworkEventKind;
using namespace game;

namespace {

// The main scene over fake services, started, with ads that fill at once.
struct HudWorld {
    ServicesWorld w;
    // Both pointers are borrowed from the loaded scene. They stay null when the load fails, and
    // hud also when the scene holds no UIIngame, which is why tests assert on it first.
    engine::GameObject* scene = nullptr;
    UIIngame* hud = nullptr;

    HudWorld() {
        // Set before the scene loads, so that ads requested during start-up already fill.
        w.network->fillOnLoad = true;
        scene = w.LoadPrefab("scenes/main.json");
        w.StepSeconds(10);  // the splash, the home screen and the ad network's start
        hud = scene ? scene->GetComponentInChildren<UIIngame>() : nullptr;
    }
    // Builds one item per flag, numbered from 0: {true, false} gives a free choice_0 and a locked
    // choice_1. The items are shared, so a test that keeps the list sees the HUD change isFree on
    // the very same objects.
    std::shared_ptr<ItemInfoList> Tray(Step step, std::vector<bool> free) {
        auto list = std::make_shared<ItemInfoList>();
        for (std::size_t i = 0; i < free.size(); ++i) {
            auto info = std::make_shared<ItemInfo>();
            info->name = "choice_" + std::to_string(i);
            info->isFree = free[i];
            info->step = step;
            info->index = static_cast<int>(i);
            list->push_back(info);
        }
        return list;
    }
    // Goes through the button's own click event, as a tap would. An entry beyond the tray throws
    // from at() instead of reading past the end.
    void Touch(int entry) {
        hud->listSelectItem.at(static_cast<std::size_t>(entry))->button->onClick.Invoke();
    }
    // The unit of `format` the scene's ads ask for, whatever the settings name it.
    std::string UnitOf(AdFormat format) const {
        // Walks the calls from the newest back, so the latest unit of that format wins; with no
        // such call the result is an empty string.
        for (auto it = w.network->calls.rbegin(); it != w.network->calls.rend(); ++it)
            if (it->format == format) return it->unitId;
        return {};
    }
    std::string RewardUnit() const { return UnitOf(AdFormat::Rewarded); }
    // Ends the open video. The reward is fired before Hidden, so that it is known by the time the
    // HUD hears of the closing; without it the video counts as broken off. The three frames let
    // the HUD act on it.
    void FinishVideo(bool rewarded) {
        if (rewarded) w.network->Fire(Kind::RewardReceived, AdFormat::Rewarded, RewardUnit());
        w.network->Fire(Kind::Hidden, AdFormat::Rewarded, RewardUnit());
        w.Step(3);
    }
};

}  // namespace

TEST(UIIngame, SingleTrayAppliesTheFirstFreeChoiceAndKeepsScrollWithinAStep) {
    HudWorld h;
    ASSERT_NE(h.hud, nullptr);
    // The locked item comes first, so that picking entry 0 blindly would fail: the first free one
    // is index 1.
    auto stickers = h.Tray(Step::STICKER, {false, true, true});
    h.w.ClearPosts();
    h.w.Post(EventID::SelectItem, stickers);
    auto applied = h.w.PostsOf(EventID::SelectItemDone);
    ASSERT_EQ(applied.size(), 1u);
    // Compares addresses: the event has to carry the very item from the tray, not an equal copy.
    EXPECT_EQ(applied[0].param.AsItem(), (*stickers)[1].get()) << "a locked choice is not given";
    ASSERT_EQ(h.hud->listSelectItem.size(), 3u);
    EXPECT_TRUE(h.hud->listSelectItem[0]->rewardVideo->activeSelf());
    EXPECT_FALSE(h.hud->listSelectItem[1]->rewardVideo->activeSelf());
    EXPECT_TRUE(h.hud->listSelectItem[1]->selected->activeSelf());

    auto& content = *h.hud->srSelect->content;
    content.anchoredPosition.x = -300;
    h.w.Post(EventID::SelectItem, h.Tray(Step::STICKER, {true, true}));
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, -300) << "same step: the tray keeps its place";
    h.w.Post(EventID::SelectItem, h.Tray(Step::TAPE, {true, true}));
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0) << "another step: back to the start";
}

TEST(UIIngame, OnlyARewardedVideoUnlocksAndADoubleTapAsksOnce) {
    HudWorld h;
    ASSERT_NE(h.hud, nullptr);
    auto tray = h.Tray(Step::STICKER, {true, false});
    h.w.Post(EventID::SelectItem, tray);
    // Shows are counted from here, so anything shown during start-up does not matter.
    const int shows = h.w.network->Count("Show", AdFormat::Rewarded);
    h.w.ClearPosts();
    h.Touch(1);
    // The second tap comes before any frame has run, while the first request is still pending.
    h.Touch(1);
    h.w.Step(2);
    EXPECT_EQ(h.w.network->Count("Show", AdFormat::Rewarded), shows + 1);
    h.FinishVideo(false);  // closed before the end
    EXPECT_FALSE((*tray)[1]->isFree);
    EXPECT_TRUE(h.w.PostsOf(EventID::SelectItemDone).empty());
    // The pending mark has to go even without a reward, as the same entry is tapped again below.
    EXPECT_FALSE(h.hud->RewardPending());

    // Puts a video in stock again for the second try, which is watched to its end.
    h.w.network->MakeReady(AdFormat::Rewarded, h.RewardUnit());
    h.w.Step(2);
    h.Touch(1);
    h.w.Step(2);
    h.FinishVideo(true);
    EXPECT_TRUE((*tray)[1]->isFree);
    auto applied = h.w.PostsOf(EventID::SelectItemDone);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].param.AsItem(), (*tray)[1].get());
    EXPECT_FALSE(h.hud->listSelectItem[1]->rewardVideo->activeSelf());
}

// The HUD's interstitials: none while the pacing clock says no; at a win the network's at
// once; after the next-step button only once the page has dimmed, and once however fast
// the button is pressed.
TEST(UIIngame, InterstitialsComeAtAWinAndBetweenStepsWhenTheClockAllows) {
    HudWorld h;
    ASSERT_NE(h.hud, nullptr);
    auto shows = [&] { return h.w.network->Count("Show", AdFormat::Interstitial); };
    // Plays the ad's life on the network side, Displayed and then Hidden. The unit is looked up at
    // each call, so it is the one most recently asked for.
    auto close = [&] {
        const std::string unit = h.UnitOf(AdFormat::Interstitial);
        h.w.network->Fire(Kind::Displayed, AdFormat::Interstitial, unit);
        h.w.network->Fire(Kind::Hidden, AdFormat::Interstitial, unit);
        h.w.Step(2);
    };
    // Only start-up time has passed so far, so neither the win nor the button may lead to an ad.
    const int before = shows();
    h.w.Post(EventID::WinLevel);
    h.hud->btnNextStep->onClick.Invoke();
    h.w.StepSeconds(2);
    EXPECT_EQ(shows(), before) << "too soon after start";
    EXPECT_FALSE(h.hud->cvInter->gameObject().activeSelf()) << "no dimming without an ad";

    // Another 31 s are enough for the pacing clock to allow one interstitial; the same wait is
    // needed again after it has been shown.
    h.w.Advance(31);
    h.w.Post(EventID::WinLevel);
    h.w.Step(2);
    EXPECT_EQ(shows(), before + 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the game waits for the ad";
    close();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    h.w.Advance(31);
    h.hud->btnNextStep->onClick.Invoke();
    h.hud->btnNextStep->onClick.Invoke();
    // Half a second after the presses the page is dimming and no ad is up; by 1.5 s exactly one
    // has come.
    h.w.StepSeconds(0.5);
    EXPECT_TRUE(h.hud->cvInter->gameObject().activeSelf());
    EXPECT_EQ(shows(), before + 1) << "the page dims first";
    h.w.StepSeconds(1);
    EXPECT_EQ(shows(), before + 2);
    close();
    // The extra second would bring out a second ad if the other press had been queued.
    h.w.StepSeconds(1);
    EXPECT_EQ(shows(), before + 2);
    EXPECT_FALSE(h.hud->cvInter->gameObject().activeSelf());
}

TEST(UIIngame, CaptionPlacementAndWinCounters) {
    HudWorld h;
    ASSERT_NE(h.hud, nullptr);
    // Stages count from 0 and captions from 1, so stage 0 reads LEVEL 1 and gives the ad position
    // level_1.
    h.w.data().stagesAsset.StageSelect(0);
    h.w.Post(EventID::InitLevel);
    EXPECT_EQ(h.hud->txtCurrentLevel->text, "LEVEL 1");
    ASSERT_TRUE(engine::Localization::Global().CurrentLanguage("Russian"));
    EXPECT_EQ(h.hud->txtCurrentLevel->text, "УРОВЕНЬ 1") << "the title follows the language";
    // The language is global state, so English is put back before the rest of the test.
    ASSERT_TRUE(engine::Localization::Global().CurrentLanguage("English"));
    EXPECT_EQ(h.hud->adPosition, "level_1");
    h.w.Post(EventID::FinishLevel);
    // The counters run up over time; 2.5 s is enough for them to reach their end values. Posted
    // without numbers, the event gives 130 hearts and 230 likes.
    h.w.StepSeconds(2.5);
    EXPECT_EQ(h.hud->heartText->text, "130");
    EXPECT_EQ(h.hud->likeText->text, "230");
    // The first number goes to the hearts and the second to the likes, both shown with a comma
    // between thousands.
    h.w.Post(EventID::FinishLevel, std::vector<int>{1200, 34567});
    h.w.StepSeconds(2.5);
    EXPECT_EQ(h.hud->heartText->text, "1,200");
    EXPECT_EQ(h.hud->likeText->text, "34,567");
}

// The zoom hint goes by itself after a short look, and on a desktop it names the wheel.
TEST(UIIngame, TheZoomHintNamesTheWheelAndGoesByItself) {
    HudWorld h;
    h.w.Post(EventID::PinchtoZoom, true);
    EXPECT_EQ(h.hud->cvPinchtoZoom->alpha, 1.f);
    auto* words = h.hud->cvPinchtoZoom->gameObject().GetComponentInChildren<engine::Text>();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text, "Scroll to zoom");
    h.w.StepSeconds(4);
    EXPECT_EQ(h.hud->cvPinchtoZoom->alpha, 0.f);
}

TEST(UIPopupRate, ThreeStarsCloseFiveStarsAlsoAskTheStore) {
    for (int stars : {3, 5}) {
        // A new world for each rating, so the stored "rate" entry and the store request count do
        // not carry over.
        HudWorld h;
        auto* rate = h.scene->GetComponentInChildren<UIPopupRate>(true);
        ASSERT_NE(rate, nullptr);
        rate->Show(nullptr);
        h.w.StepSeconds(0.5);
        rate->Rate(stars);
        rate->Rate(1);  // a second tap changes nothing
        EXPECT_EQ(engine::Preferences::Global().GetInt("rate"), 1) << "stored at once";
        int full = 0;
        // The comparison adds 1 for a star that shows picture spr[1], the filled one, so three
        // stars must give exactly 3 even after the second tap with 1.
        for (auto& star : rate->stars) full += star->sprite.path == rate->spr[1].path;
        EXPECT_EQ(full, stars);
        h.w.StepSeconds(0.8);
        EXPECT_EQ(rate->state(), UIAnimStatus::IsHide);
        EXPECT_EQ(h.w.review->requests, stars == 5 ? 1 : 0) << stars << " stars";
    }
}
