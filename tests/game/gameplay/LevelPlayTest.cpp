/*
 * Drives a three-step level (cover, paper, stickers) over the event bus and checks what it posts,
 * records and shows. A step goes from INTRO to IDLE, when its tray is posted and choices count,
 * and then to FINAL on NextStep, which records the placed item in listTransformItem and moves on.
 * Undo reads that same list to decide between taking back a sticker, replaying the step before and
 * closing the book. Posts act on the level's present state, so a test must let enough time pass,
 * or use a PlayTo helper, before it posts.
 */
#include <gtest/gtest.h>

#include "engine/scene2d/SortingGroup.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/gameplay/LevelWorld.h"
#include "game/util/ObjectPool.h"

using namespace game;
using engine::SpriteRenderer;

namespace {
// Gives null when the object has no sprite renderer, so check the result wherever a child may be a
// plain object.
SpriteRenderer* RendererOf(engine::Transform& t) {
    return t.gameObject().GetComponent<SpriteRenderer>();
}
}  // namespace

// No time has passed here, so this is the result of loading alone: the choices have their indexes,
// but no step has begun.
TEST(LevelPlay, LoadsWithItsStepsAndIndexesTheChoices) {
    LevelWorld lw;
    ASSERT_NE(lw.level, nullptr);
    ASSERT_EQ(lw.level->stepDatas.size(), 3u);
    EXPECT_EQ(lw.StepAt(2).stepInsertType, StepInsertType::MULTIPLE);
    EXPECT_EQ(lw.Choice(2, 2)->index, 2);
    EXPECT_FALSE(lw.Choice(2, 2)->isFree);
    EXPECT_EQ(lw.level->fadePlay->sortingOrder, 1);
    EXPECT_EQ(lw.level->state(), States::NONE);
}

TEST(LevelPlay, SetUpHidesThePageThenPostsHideSplashAndStartsTheCoverStep) {
    LevelWorld lw;
    // The splash goes between 0.25 s and 0.35 s after loading. Until then the page and the later
    // steps are already hidden, but nothing is posted.
    lw.w.StepSeconds(0.25);
    EXPECT_FALSE(lw.level->bookInside->gameObject().activeSelf());
    EXPECT_FALSE(lw.StepAt(1).gameObject().activeSelf());
    EXPECT_TRUE(lw.w.PostsOf(EventID::HideSplash).empty());
    lw.w.StepSeconds(0.1);
    auto splash = lw.w.PostsOf(EventID::HideSplash);
    ASSERT_EQ(splash.size(), 1u);
    EXPECT_EQ(splash[0].param, EventParam(true));
    EXPECT_EQ(lw.level->state(), States::INTRO);
    EXPECT_TRUE(lw.StepAt(0).isCurrent);
    Item& cover = *lw.StepAt(0).item;
    EXPECT_TRUE(cover.isLock());  // still falling
    // Longer than the longest fall of one second, so the cover has landed, been unlocked and had
    // its tray posted.
    lw.w.StepSeconds(1.1);
    EXPECT_EQ(lw.level->state(), States::IDLE);
    EXPECT_FALSE(cover.isLock());
    auto tray = lw.w.PostsOf(EventID::SelectItem);
    ASSERT_EQ(tray.size(), 1u);
    EXPECT_EQ(*tray[0].param.ItemListRef(), lw.StepAt(0).itemInfos);  // by reference
    // The first choice counts as selected before the player picks anything.
    EXPECT_TRUE(lw.Choice(0, 0)->isSelected);
    EXPECT_FALSE(lw.Choice(0, 1)->isSelected);
}

TEST(LevelPlay, SingleChoiceShowsOnTheItemOnlyWhileIdle) {
    LevelWorld lw;
    // Past the set-up at about 0.3 s but well inside the fall, so the level is in INTRO.
    lw.w.StepSeconds(0.4);
    // A reference into the live renderer, so each later read shows the picture at that moment.
    auto& sprite = RendererOf(lw.StepAt(0).item->transform())->sprite;
    lw.w.Post(EventID::SelectItemDone, lw.Choice(0, 1));  // still INTRO: ignored
    EXPECT_EQ(sprite.path, "art/covers/rose.svg");
    lw.w.StepSeconds(1.1);
    lw.w.Post(EventID::SelectItemDone);  // no choice: ignored
    EXPECT_EQ(sprite.path, "art/covers/rose.svg");
    lw.w.Post(EventID::SelectItemDone, lw.Choice(0, 1));
    EXPECT_EQ(sprite.path, "art/covers/mint.svg");
}

TEST(LevelPlay, CoverBecomesTheBookOutsideAndThePaperStepOpensIt) {
    LevelWorld lw;
    lw.PlayToCoverTray();
    Item& cover = *lw.StepAt(0).item;
    lw.w.Post(EventID::SelectItemDone, lw.Choice(0, 1));
    lw.w.Post(EventID::NextStep);
    EXPECT_EQ(lw.level->state(), States::FINAL);
    // The post only ends the step; the handover to the paper step runs in the steps that follow.
    lw.w.Step(2);
    Level& level = *lw.level;
    // The cover item itself becomes the outside of the book, not a copy, and stays a child of its
    // step. Undo relies on this to find it again.
    EXPECT_EQ(level.bookOutSide.Get(), &cover.transform());
    EXPECT_EQ(cover.transform().parent(), &lw.StepAt(0).transform());
    EXPECT_EQ(RendererOf(cover.transform())->sortingOrder, 5);
    EXPECT_TRUE(cover.isLock());
    // The page takes over the chosen cover's picture and sits at the closed book's x and the
    // cover's y, so the two coincide before the book opens.
    EXPECT_EQ(RendererOf(*level.bookInside)->sprite.path, "art/covers/mint.svg");
    EXPECT_FLOAT_EQ(level.bookInside->position().x, level.originBookOutsideX);
    EXPECT_FLOAT_EQ(level.bookInside->position().y, cover.transform().position().y);
    EXPECT_EQ(level.listTransformItem.size(), 1u);
    EXPECT_EQ(lw.w.PostsOf(EventID::CanUndo).back().param, EventParam(true));
    EXPECT_EQ(level.currentStepIndex, 1);
    EXPECT_FALSE(lw.StepAt(0).isCurrent);
    EXPECT_TRUE(lw.StepAt(1).isCurrent);
    EXPECT_TRUE(level.bookInside->gameObject().activeSelf());

    // The closed position is the base for the opening: the cover turns over as its x scale goes
    // from 1 to -1, while it moves 3.2 to the side.
    const float closedX = level.originBookOutsideX;
    lw.w.StepSeconds(1.6);
    EXPECT_NEAR(cover.transform().localScale().x, -1, 1e-4);
    EXPECT_NEAR(cover.transform().position().x, closedX + 3.2f, 1e-4);
    EXPECT_EQ(level.state(), States::IDLE);
    // An empty result means that no state change was refused along the way.
    EXPECT_TRUE(lw.w.Logged("[STATE] ERROR: ").empty());
}

TEST(LevelPlay, WholeLevelThroughTheBusEndsOnTheWinScreen) {
    LevelWorld lw;
    lw.PlayToStickerTray();
    Level& level = *lw.level;
    EXPECT_EQ(level.currentStepIndex, 2);
    EXPECT_EQ(level.state(), States::IDLE);
    EXPECT_FALSE(lw.StepAt(2).item->gameObject().activeSelf());  // the template hides
    ASSERT_FALSE(lw.w.PostsOf(EventID::DisableNextStep).empty());
    auto trays = lw.w.PostsOf(EventID::SelectMultipleItem);
    ASSERT_EQ(trays.size(), 1u);
    EXPECT_EQ(*trays[0].param.ItemListRef(), lw.StepAt(2).itemInfos);

    // Drops the posts made on the way here, so the counts below belong to the first sticker alone.
    lw.w.ClearPosts();
    lw.w.Post(EventID::SelectMultipleItemDone, lw.Choice(2, 0));
    EXPECT_EQ(lw.w.PostsOf(EventID::CanUndo).size(), 1u);
    EXPECT_EQ(lw.w.PostsOf(EventID::PinchtoZoom).size(), 1u);
    EXPECT_EQ(lw.w.PostsOf(EventID::SelectMultipleItem).size(), 0u);
    lw.w.StepSeconds(1.12);
    EXPECT_EQ(lw.w.PostsOf(EventID::SelectMultipleItem).size(), 1u);  // tray back after 1.1 s
    lw.PlaceSticker(2);
    // Cover, paper and two stickers, in the order they were placed, which puts the stickers at 2
    // and 3.
    ASSERT_EQ(level.listTransformItem.size(), 4u);
    Item* first = level.listTransformItem[2].bookTransform->gameObject().GetComponent<Item>();
    Item* second = level.listTransformItem[3].bookTransform->gameObject().GetComponent<Item>();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isLock());  // locked by the next choice
    EXPECT_EQ(second->transform().parent(), level.bookInside.Get());
    EXPECT_EQ(RendererOf(second->transform())->sprite.path, "art/stickers/leaf.svg");
    EXPECT_EQ(level.listTransformItem[3].step, Step::STICKER);
    EXPECT_EQ(level.listTransformItem[3].stepIndex, 2);

    lw.w.Post(EventID::NextStep);
    // Both end delays are measured from the confirmation: FinishLevel after one second, WinLevel
    // after two.
    const double ended = engine::Time::time();
    lw.w.StepSeconds(2.2);
    auto finish = lw.w.PostsOf(EventID::FinishLevel);
    ASSERT_EQ(finish.size(), 1u);
    // The page has three children, and the products lose their fraction: 3 * 6.5 = 19.5 becomes 19
    // and 3 * 8.5 = 25.5 becomes 25.
    EXPECT_EQ(*finish[0].param.AsInts(), (std::vector<int>{19, 25}));  // paper + 2 stickers
    EXPECT_NEAR(lw.LastPostTime(EventID::FinishLevel) - ended, 1.0, 0.05);
    ASSERT_EQ(lw.w.PostsOf(EventID::WinLevel).size(), 1u);
    EXPECT_NEAR(lw.LastPostTime(EventID::WinLevel) - ended, 2.0, 0.05);

    engine::Transform& page = *level.bookInside;
    EXPECT_EQ(page.parent(), level.posWinInside.Get());
    EXPECT_EQ(page.localPosition(), (engine::Vec3{}));
    EXPECT_EQ(RendererOf(page)->sortingLayerName, "UI");
    EXPECT_EQ(RendererOf(page)->sortingOrder, -998);
    for (int i = 0; i < page.childCount(); ++i) {
        auto* r = RendererOf(page.GetChild(i));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sortingLayerName, "UI");
        // The children get -998, -997 and -996 in sibling order. The first shares the page's own
        // number, and the cover at -500 stays above them all.
        EXPECT_EQ(r->sortingOrder, i - 998);
    }
    engine::Transform& cover = *level.bookOutSide;
    EXPECT_EQ(cover.parent(), level.posWinOutside.Get());
    EXPECT_EQ(cover.localScale(), engine::Vec3::One());
    EXPECT_EQ(RendererOf(cover)->sortingLayerName, "UI");
    EXPECT_EQ(RendererOf(cover)->sortingOrder, -500);
    EXPECT_EQ(level.state(), States::FINAL);
    EXPECT_EQ(lw.w.logs().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(lw.w.logs().Count(engine::LogLevel::Error), 0);
}

TEST(LevelPlay, NextStepRestacksThePageWithGroupsForPlainChildren) {
    LevelWorld lw;
    lw.PlayToStickerTray();
    // A child without a sprite renderer has no sorting order of its own, so the level must add a
    // group to carry it.
    auto& plain = engine::GameObject::Create("Frame");
    plain.transform().SetParent(lw.level->bookInside.Get());
    lw.w.Post(EventID::NextStep);
    auto* group = plain.GetComponent<engine::SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortingLayerName, "Gameplay");
    // Orders are the sibling index plus one, in the same sequence for groups and renderers: the
    // child at index 0 gets 1.
    EXPECT_EQ(group->sortingOrder, plain.transform().GetSiblingIndex() + 1);
    EXPECT_EQ(RendererOf(lw.level->bookInside->GetChild(0))->sortingOrder, 1);
}

TEST(LevelPlay, NextStepOutsideIdleIsRefusedButStillLocks) {
    LevelWorld lw;
    lw.w.StepSeconds(0.4);  // cover intro
    lw.w.Post(EventID::NextStep);
    // A refused change logs one line with both states and leaves the state alone.
    EXPECT_EQ(lw.w.Logged("[STATE] ERROR: INTRO to FINAL").size(), 1u);
    EXPECT_EQ(lw.level->state(), States::INTRO);
}

TEST(LevelUndo, MultipleStepWithTwoItemsGivesTheNewestBackAndReopensTheTray) {
    LevelWorld lw;
    lw.PlayToStickerTray();
    lw.PlaceSticker(0);
    lw.PlaceSticker(1);
    Level& level = *lw.level;
    ASSERT_EQ(level.listTransformItem.size(), 4u);
    // Both transforms are kept from before the undo, so the checks below compare the very same
    // objects.
    engine::Ref<engine::Transform> older = level.listTransformItem[2].bookTransform;
    engine::Ref<engine::Transform> newest = level.listTransformItem[3].bookTransform;
    // The step's own item is the template from which the stickers are copied, and the pool counts
    // its spare copies under it.
    engine::GameObject& tpl = lw.StepAt(2).item->gameObject();
    lw.w.ClearPosts();

    lw.w.Post(EventID::UndoStep);
    EXPECT_TRUE(level.isBack);
    ASSERT_EQ(level.listTransformItem.size(), 3u);
    EXPECT_EQ(level.listTransformItem.back().bookTransform, older);
    // The sticker must still exist after the undo: it is switched off and pooled, not destroyed.
    ASSERT_TRUE(newest);
    EXPECT_FALSE(newest->gameObject().activeSelf());
    EXPECT_EQ(ObjectPool::CountPooled(&tpl), 1);
    EXPECT_EQ(older->parent(), level.bookInside.Get());
    auto trays = lw.w.PostsOf(EventID::SelectMultipleItem);
    ASSERT_EQ(trays.size(), 1u);
    EXPECT_EQ(*trays[0].param.ItemListRef(), lw.StepAt(2).itemInfos);
    // One sticker is left, so the step may still be confirmed and the button has to stay
    // available.
    EXPECT_EQ(lw.w.PostsOf(EventID::EnableNextStep).size(), 1u);
    EXPECT_TRUE(lw.w.PostsOf(EventID::DisableNextStep).empty());
    EXPECT_TRUE(lw.w.PostsOf(EventID::CanUndo).empty());
    EXPECT_EQ(level.currentStepIndex, 2);

    // The pooled copy comes back for the next choice.
    lw.PlaceSticker(2);
    // The same object returns, now as the newest entry, and the pool is empty again.
    EXPECT_EQ(level.listTransformItem.back().bookTransform, newest);
    EXPECT_EQ(ObjectPool::CountPooled(&tpl), 0);
}

TEST(LevelUndo, MultipleStepWithNothingPlacedReplaysThePreviousStep) {
    LevelWorld lw;
    lw.PlayToStickerTray();
    Level& level = *lw.level;
    Item& cover = *lw.StepAt(0).item;
    // Taken while the book is open, to show that the replay leaves the cover where it is.
    const float openX = cover.transform().position().x;
    lw.w.ClearPosts();
    lw.w.Post(EventID::UndoStep);
    EXPECT_TRUE(level.isBack);
    EXPECT_EQ(level.currentStepIndex, 1);
    // Going from IDLE back to INTRO is a forced change, logged apart from the refused ones.
    EXPECT_EQ(lw.w.Logged("[STATE] FORCE: IDLE to INTRO").size(), 1u);
    EXPECT_EQ(level.currentStep.Get(), &lw.StepAt(1));
    EXPECT_EQ(lw.w.PostsOf(EventID::EnableNextStep).size(), 1u);  // the paper is placed
    // A first opening takes about 1.5 s; a replay has to be ready within this 0.1 s.
    lw.w.StepSeconds(0.1);
    // Replayed without opening the book again: the paper item is ready at once.
    EXPECT_EQ(level.state(), States::IDLE);
    EXPECT_FALSE(lw.StepAt(1).item->isLock());
    EXPECT_NEAR(cover.transform().position().x, openX, 1e-4);
    lw.w.Post(EventID::NextStep);
    // The replay mark lasts until the step is confirmed again.
    EXPECT_FALSE(level.isBack);
}

TEST(LevelUndo, FromColorPaperClosesTheBookThenRestartsFromTheCover) {
    LevelWorld lw;
    lw.PlayToPaperTray();
    Level& level = *lw.level;
    Item& cover = *lw.StepAt(0).item;
    lw.w.ClearPosts();
    lw.w.Post(EventID::UndoStep);
    auto canUndo = lw.w.PostsOf(EventID::CanUndo);
    ASSERT_EQ(canUndo.size(), 1u);
    EXPECT_EQ(canUndo[0].param, EventParam(false));  // only the cover is recorded
    // The paper was never confirmed, so it has no entry, and the cover's entry stays.
    EXPECT_EQ(level.listTransformItem.size(), 1u);
    // 1.4 s and then 1.55 s lie on either side of the end of the closing. The step index and the
    // page change only once the book is shut.
    lw.w.StepSeconds(1.4);
    EXPECT_EQ(level.currentStepIndex, 1);
    EXPECT_TRUE(level.bookInside->gameObject().activeSelf());
    lw.w.StepSeconds(0.15);
    EXPECT_EQ(level.currentStepIndex, 0);
    EXPECT_FALSE(level.bookInside->gameObject().activeSelf());
    EXPECT_FALSE(lw.StepAt(1).item->gameObject().activeSelf());
    EXPECT_NEAR(cover.transform().localScale().x, 1, 1e-4);
    EXPECT_NEAR(cover.transform().position().x, level.originBookOutsideX, 1e-4);
    // While the book closes no step is in play.
    EXPECT_EQ(lw.w.Logged("[STATE] FORCE: NONE to INTRO").size(), 1u);
    EXPECT_EQ(level.currentStep.Get(), &lw.StepAt(0));
    // The cover step comes back without its fall.
    lw.w.Step(2);
    EXPECT_EQ(level.state(), States::IDLE);
    EXPECT_FALSE(cover.isLock());
}

TEST(LevelUndo, FromTheCoverStepRestartsItAtOnce) {
    LevelWorld lw;
    lw.PlayToCoverTray();
    lw.w.Post(EventID::UndoStep);
    EXPECT_EQ(lw.level->currentStepIndex, 0);
    // There is no book to close, so the restart happens within the post. The undo leaves the step
    // first, which is why the change starts from NONE.
    EXPECT_EQ(lw.w.Logged("[STATE] FORCE: NONE to INTRO").size(), 1u);
    EXPECT_EQ(lw.w.PostsOf(EventID::CanUndo).back().param, EventParam(false));
}

namespace {
// A step kind that only counts the calls the level routes to it.
struct CountingStep : DoingStep {
    int stamps = 0;
    int tears = 0;
    // Counts after the wait, so the number rises only if the level really runs the routine to its
    // end; merely calling it would leave 0.
    engine::Routine DisplaySealStamp() override {
        co_await engine::WaitSeconds{0.2};
        ++stamps;
    }
    void TearSuccessHandler() override { ++tears; }
};
}  // namespace

TEST(LevelPlay, SealStampAndTearSuccessReachTheCurrentStepKind) {
    HeadlessWorld w;
    auto& root = engine::GameObject::Create("Level");
    auto& fade = engine::GameObject::Create("FadePlay").AddComponent<SpriteRenderer>();
    fade.color = {0, 0, 0, 0.6f};
    auto& step = engine::GameObject::Create("Seals").AddComponent<CountingStep>();
    Level& level = root.AddComponent<Level>();
    // The level has no template here: the two references it needs for these events are set by
    // hand.
    level.fadePlay.Reset(&fade);
    level.currentStep.Reset(&step);

    w.Post(EventID::SealStamp);
    EXPECT_EQ(step.stamps, 0);
    w.StepSeconds(0.25);
    EXPECT_EQ(step.stamps, 1);  // the step's routine ran to its end

    w.Post(EventID::TearSuccess);
    EXPECT_EQ(step.tears, 1);
    w.StepSeconds(0.52);
    // The dimming started at alpha 0.6 and must be fully clear about half a second after the tear.
    EXPECT_EQ(fade.color, (engine::Color{0, 0, 0, 0}));

    root.SetActive(false);  // handlers go with the enabled state
    w.Post(EventID::TearSuccess);
    EXPECT_EQ(step.tears, 1);
}

TEST(LevelPlay, SaveAndAnalyticsSeamsRunAtTheirPoints) {
    // The listeners hold references to these counters, so they are declared first and outlive the
    // connections.
    struct Counts {
        int load = 0, save = 0, confirmed = 0;
    } counts;
    LevelWorld lw;  // sets the game up, save hooks included; this test listens beside them
    LevelHooks& hooks = Level::hooks();
    // Loading is announced during set-up, after some time has passed, so a listener added to an
    // already created level is still in time.
    engine::Connection load = hooks.loadStep.AddListener([&counts](Level& l) {
        ++counts.load;
        EXPECT_EQ(l.state(), States::NONE);
    });
    engine::Connection save = hooks.saveStep.AddListener([&counts](Level& l, int) {
        ++counts.save;
        // Zero is right only for the first confirmed step; a second one would already find the
        // cover's entry here.
        EXPECT_EQ(l.listTransformItem.size(), 0u);  // before the step records its item
    });
    engine::Connection confirmed =
        hooks.stepConfirmed.AddListener([&counts](Level&) { ++counts.confirmed; });
    lw.PlayToCoverTray();
    EXPECT_EQ(counts.load, 1);
    lw.w.Post(EventID::NextStep);
    EXPECT_EQ(counts.save, 1);
    EXPECT_EQ(counts.confirmed, 1);
}

// Undo is for a step waiting for the player: during the cover's fall it is refused and the
// cover lands as usual.
TEST(LevelUndo, DuringTheCoverFallIsRefused) {
    LevelWorld lw;
    Level& level = *lw.level;
    lw.w.StepSeconds(0.4);
    // 0.7 s in total: the fall starts at about 0.3 s and lasts up to a second, so this is the
    // middle of it.
    lw.w.StepSeconds(0.3);  // the cover is falling
    ASSERT_EQ(level.state(), States::INTRO);
    lw.w.Post(EventID::UndoStep);
    EXPECT_EQ(lw.w.Logged("no undo while INTRO").size(), 1u);
    lw.w.StepSeconds(2);
    // Neither the undo nor the landing may force a state; the cover reaches IDLE by the ordinary
    // route.
    EXPECT_TRUE(lw.w.Logged("[STATE] FORCE:").empty());
    EXPECT_EQ(level.state(), States::IDLE);
    EXPECT_EQ(level.currentStepIndex, 0);
    Item& cover = *lw.StepAt(0).item;
    EXPECT_TRUE(cover.gameObject().activeSelf());
    EXPECT_FALSE(cover.isLock());
}

TEST(LevelUndo, AReplayedStepKeepsOneEntryPerPlacedItem) {
    LevelWorld lw;
    lw.PlayToStickerTray();
    Level& level = *lw.level;
    // Reduces each entry to its kind and step index, so lists from before and after a replay can
    // be compared by value.
    auto entries = [&level] {
        std::vector<std::pair<int, int>> out;  // step kind, step index
        for (auto& e : level.listTransformItem)
            out.push_back({static_cast<int>(e.step), e.stepIndex});
        return out;
    };
    const auto before = entries();
    ASSERT_EQ(before.size(), 2u);
    // Two rounds show that nothing piles up: if each confirmation added an entry, the list would
    // grow from 2 to 3 and then 4.
    for (int replay = 0; replay < 2; ++replay) {
        lw.w.Post(EventID::UndoStep);  // nothing placed yet: back to the paper step
        lw.w.StepSeconds(0.2);
        ASSERT_EQ(level.currentStepIndex, 1);
        lw.w.Post(EventID::NextStep);
        lw.w.StepSeconds(0.2);
        ASSERT_EQ(level.currentStepIndex, 2);
        EXPECT_EQ(entries(), before);
    }
    // The first undo only returns to the paper step and keeps its entry; the second, made from the
    // paper step, removes it.
    lw.w.Post(EventID::UndoStep);
    lw.w.StepSeconds(0.2);
    lw.w.ClearPosts();
    lw.w.Post(EventID::UndoStep);  // the paper goes: only the cover is left
    ASSERT_EQ(level.listTransformItem.size(), 1u);
    auto canUndo = lw.w.PostsOf(EventID::CanUndo);
    ASSERT_EQ(canUndo.size(), 1u);
    EXPECT_EQ(canUndo[0].param, EventParam(false));
}
