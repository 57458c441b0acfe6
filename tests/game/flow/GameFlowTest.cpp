/*
 * Runs the game's main scene without a display and plays it through bus events, the way its
 * buttons would. The path is the same in most tests: StartGame loads the scene and the saved data,
 * InitLevel builds the page for the DataManager's current entry, and the choices and NextStep
 * events lead to WinLevel, which moves the current entry on. Tests steer that path by changing the
 * current entry or the asset files before InitLevel. Results are read from the recorded posts, the
 * log, the catalogue and the scene itself. Loads and effects take simulated time, so posts are
 * followed by steps.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/io/AssetPaths.h"
#include "game/data/DataManager.h"
#include "game/events/EventDispatcher.h"
#include "game/flow/GameCoreManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ThumbnailManager.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/DoingStep.h"
#include "game/gameplay/steps/ItemInfo.h"
#include "game/ui/UIIngame.h"
#include "game/ui/UIListLevel.h"
#include "game/ui/UIToast.h"
#include "game/util/ObjectPool.h"
#include "support/AssetsCopy.h"
#include "support/HeadlessWorld.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// The game's main scene, started: the saved data has loaded.
engine::GameObject& StartGame(HeadlessWorld& w) {
    engine::GameObject* scene = w.LoadPrefab("scenes/main.json");
    EXPECT_NE(scene, nullptr);
    w.Step(2);
    return *scene;
}

// Gives null when the holder is missing or has no child, so a test can use it to assert that no
// page was built. It looks at the first child and does not count the others.
Level* Page(engine::GameObject& scene) {
    engine::Transform* parent = scene.transform().Find("Level");
    if (!parent || parent->childCount() == 0) return nullptr;
    return parent->GetChild(0).gameObject().GetComponent<Level>();
}

// Starts the current entry and gives its page once set up, or none.
Level* StartLevel(HeadlessWorld& w, engine::GameObject& scene) {
    w.Post(EventID::InitLevel);
    // The page is not there as soon as the post returns; half a simulated second leaves time for
    // its load and set-up.
    w.StepSeconds(0.5);
    return Page(scene);
}

// Steps until the level waits for the player, or `seconds` pass.
bool WaitForIdle(HeadlessWorld& w, Level& level, double seconds = 6) {
    // The limit is simulated time: at 1/30 s a step, 6 seconds is about 180 steps. The state is
    // read once more after the loop, so a level that turns idle on the last step still counts.
    for (double t = 0; t < seconds; t += w.fixedDelta()) {
        if (level.state() == States::IDLE) return true;
        w.Step();
    }
    return level.state() == States::IDLE;
}

// Plays the page as the in-game tray and buttons will: the last choice of a single
// step, the first choice of a multiple step (two in the first one, one of them undone),
// then next, until the level is won or, with `stopAt`, that step waits for the player.
void PlayToWin(HeadlessWorld& w, Level& level, int stopAt = -1) {
    bool undone = false;
    // The guard ends the loop on a page that never gets won. Posts are kept for the whole life of
    // the world, so after an earlier win this loop plays nothing.
    for (int guard = 0; guard < 40 && w.PostsOf(EventID::WinLevel).empty(); ++guard) {
        if (!WaitForIdle(w, level)) break;
        // Leaves before the closing wait, with the step still open for the caller to work on.
        if (level.currentStepIndex == stopAt) return;
        // Read again in each round, because NextStep makes another step the current one.
        DoingStep* step = level.currentStep.Get();
        // A failed ASSERT returns from this helper but not from the test that called it, so
        // callers check the outcome themselves.
        ASSERT_NE(step, nullptr);
        auto& infos = *step->itemInfos;
        ASSERT_FALSE(infos.empty());
        if (step->stepInsertType == StepInsertType::SINGLE) {
            w.Post(EventID::SelectItemDone, infos.back());
        } else {
            w.Post(EventID::SelectMultipleItemDone, infos.front());
            w.StepSeconds(1.2);
            if (!undone) {
                // The second choice is placed just to be undone; the first stays, so the step
                // still has something on the page when NextStep is posted.
                w.Post(EventID::SelectMultipleItemDone, infos.back());
                w.StepSeconds(1.2);
                w.Post(EventID::UndoStep);
                w.StepSeconds(0.2);
                undone = true;
            }
        }
        w.StepSeconds(0.2);
        w.Post(EventID::NextStep);
        w.StepSeconds(0.1);
    }
    w.StepSeconds(3);  // the win sequence: FinishLevel after 1 s, WinLevel after 2 s
}

}  // namespace

TEST(GameFlow, FirstLevelPlayedThroughTheBusOpensTheNextAfterARestart) {
    // The process id keeps test runs that go on at the same time out of each other's folder. The
    // folder is emptied first in case an earlier process had the same id.
    const fs::path data =
        fs::temp_directory_path() / ("pagecraft_flow_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    {
        // This world ends with the inner block, before the second one opens the same folder. What
        // the second world knows about the win must therefore come from the saved file.
        HeadlessWorld w(1.f / 30, data);
        engine::GameObject& scene = StartGame(w);
        auto first = DataManager::Instance()->CurrentStage();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->name.value_or(""), "Level_1");

        w.Post(EventID::InitLevel);
        w.StepSeconds(0.5);
        Level* level = Page(scene);
        ASSERT_NE(level, nullptr) << "the page is built from the Level_1 template";
        EXPECT_EQ(level->gameObject().name(), "Level_1");
        EXPECT_FALSE(w.PostsOf(EventID::HideSplash).empty());
        PlayToWin(w, *level);

        ASSERT_EQ(w.PostsOf(EventID::FinishLevel).size(), 1u);
        ASSERT_EQ(w.PostsOf(EventID::WinLevel).size(), 1u);
        auto now = DataManager::Instance()->CurrentStage();
        EXPECT_EQ(now->name.value_or(""), "Level_2");
        EXPECT_TRUE(now->isUnlocked);
        // The entry fetched before the win is still the catalogue's own, so the win shows up in
        // it: one win, counted once.
        EXPECT_EQ(first->successCount, 1);
        EXPECT_TRUE(scene.transform().Find("EfxWin")->gameObject().activeSelf())
            << "the win effect shows";
        EXPECT_TRUE(fs::exists(data / "GameData.gd"));
        // The text after << is evaluated on failure alone, so [0] is not reached when there are no
        // errors.
        EXPECT_TRUE(w.logs().Containing("", engine::LogLevel::Error).empty())
            << w.logs().Containing("", engine::LogLevel::Error)[0].text;
    }
    HeadlessWorld again(1.f / 30, data);
    StartGame(again);
    auto current = DataManager::Instance()->CurrentStage();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->name.value_or(""), "Level_2");
    EXPECT_TRUE(current->isUnlocked);
    fs::remove_all(data);
}

TEST(GameFlow, ReplayOnTheFirstEntryRestartsIt) {
    HeadlessWorld w(1.f / 30);
    engine::GameObject& scene = StartGame(w);
    w.Post(EventID::Replay);
    w.StepSeconds(0.5);
    // The test posts Replay and no InitLevel, so the one recorded here was posted in answer to it.
    // The index stays 0 because there is no entry before the first.
    EXPECT_EQ(w.PostsOf(EventID::InitLevel).size(), 1u);
    ASSERT_NE(Page(scene), nullptr);
    EXPECT_EQ(DataManager::Instance()->CurrentStage()->index, 0);
}

// A page that cannot be built is never replaced by another: the player is back at the
// level list with a toast, and nothing is reported for a level that was not played.
TEST(GameFlow, APageThatFailsToLoadTakesThePlayerBackToTheListWithAToast) {
    HeadlessWorld w(1.f / 30);
    engine::GameObject& scene = StartGame(w);
    w.StepSeconds(6.5);  // past the splash, at home
    // Changes the live catalogue entry, so the next InitLevel asks for a page that has no address.
    DataManager::Instance()->CurrentStage()->name = "Level_Missing";
    // Should the loader fall back to Level_1, it would ask for this missing file and leave its
    // path in the log, which is checked at the end.
    engine::AssetStore::Global().SetAddress("Level_1", "levels/none.json");  // no stand-in
    // The second attempt shows that a failed load leaves the flow able to start again: the counts
    // of events and log lines go to 1, then 2.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        w.Post(EventID::InitLevel);
        w.StepSeconds(1.5);
        EXPECT_EQ(Page(scene), nullptr);
        EXPECT_EQ(w.PostsOf(EventID::LevelLoadFailed).size(), static_cast<std::size_t>(attempt));
        EXPECT_EQ(w.logs().Containing("LevelManager: no page for 'Level_Missing'").size(),
                  static_cast<std::size_t>(attempt));
        auto* list = scene.GetComponentInChildren<UIListLevel>(true);
        ASSERT_NE(list, nullptr);
        EXPECT_NE(list->state(), UIAnimStatus::IsHide) << "the level list is up";
        ASSERT_TRUE(UIToast::instance());
        ASSERT_TRUE(UIToast::instance()->message);
        EXPECT_EQ(UIToast::instance()->message->text, "This page could not be opened.");
    }
    EXPECT_TRUE(w.logs().Containing("levels/none.json").empty()) << "no stand-in is loaded";
    EXPECT_TRUE(w.logs().Containing("level_start").empty());
    // The store is global and outlives this world, so the changed address has to be put back for
    // the tests that run after this one.
    engine::AssetStore::Global().LoadAddressTable("data/addresses.json");
}

TEST(GameFlow, PagesThatCannotBeFinishedAreRefusedLikeFilesThatDoNotParse) {
    HeadlessWorld w(1.f / 30);
    const fs::path shipped = HeadlessWorld::SourcePath("assets");
    // The edits go to a copy inside the world's data folder, so the shipped pages stay as they
    // are.
    testing_support::AssetsCopy copy(shipped, w.dataFolder() / "assets");
    // Empties the choices of the step at Steps/Cards, which leaves the player nothing to pick
    // there. The other edit makes the page's second step null.
    copy.Edit("levels/Level_2.json", [](engine::Json& page) {
        page["children"][2]["children"][2]["components"][0]["itemInfos"] = engine::Json::array();
    });
    copy.Edit("levels/Level_3.json",
              [](engine::Json& page) { page["components"][0]["stepDatas"][1] = nullptr; });
    // Must come before the scene starts, so that the game reads its files from the edited copy.
    engine::SetAssetRoot(copy.root());
    engine::GameObject& scene = StartGame(w);
    std::size_t failures = 0;
    for (const char* name : {"Level_2", "Level_3"}) {
        DataManager::Instance()->CurrentStage()->name = name;
        EXPECT_EQ(StartLevel(w, scene), nullptr) << name << " builds no page";
        // The count runs on across both pages, so it expects 1 after Level_2 and 2 after Level_3.
        EXPECT_EQ(w.PostsOf(EventID::LevelLoadFailed).size(), ++failures) << name;
        EXPECT_EQ(w.logs()
                      .Containing(std::string("LevelManager: '") + name + "' cannot be finished")
                      .size(),
                  1u);
    }
    EXPECT_EQ(w.logs().Containing("Steps/Cards.itemInfos: 0 choices").size(), 1u);
    EXPECT_EQ(w.logs().Containing("Level.stepDatas[1]: missing").size(), 1u);
}

TEST(GameFlow, OvertakenLoadsBuildOnePageFromTheNewest) {
    // With 0 the second request comes before any frame has run; with 1 the first load has had one
    // frame to get going.
    for (int frames : {0, 1}) {
        SCOPED_TRACE(frames);
        HeadlessWorld w(1.f / 30);
        engine::GameObject& scene = StartGame(w);
        const int loaded = engine::AssetStore::Global().LoadedCount();
        w.Post(EventID::InitLevel);
        w.Step(frames);
        w.Post(EventID::InitLevel);
        w.StepSeconds(1);
        EXPECT_EQ(scene.transform().Find("Level")->childCount(), 1);
        EXPECT_EQ(w.PostsOf(EventID::HideSplash).size(), 1u);
        // One template more than before the two requests: the newest one stays loaded for the page
        // in use.
        EXPECT_EQ(engine::AssetStore::Global().LoadedCount(), loaded + 1)
            << "the overtaken template is released";
    }
}

TEST(GameFlow, APagesPooledCopiesGoWithIt) {
    HeadlessWorld w(1.f / 30);
    engine::GameObject& scene = StartGame(w);
    Level* level = StartLevel(w, scene);
    ASSERT_NE(level, nullptr);
    // The HUD's tray entries share the pool and stay; only the page's copies go.
    auto* hud = scene.GetComponentInChildren<UIIngame>();
    ASSERT_TRUE(hud && hud->pfSelectItem);
    // A lambda and not a stored number, because the tray's share can change while the level is
    // played.
    auto trayPooled = [&] { return ObjectPool::CountPooled(&hud->pfSelectItem->gameObject()); };
    PlayToWin(w, *level);  // undoes one copy of the first multiple step
    // The single copy is the choice that PlayToWin placed and then undid.
    ASSERT_EQ(ObjectPool::CountAllPooled() - trayPooled(), 1);
    w.Post(EventID::InitLevel);
    w.StepSeconds(0.5);
    EXPECT_EQ(ObjectPool::CountAllPooled() - trayPooled(), 0);
    // The pool's object holds its unused copies as children, so an equal count shows that none of
    // the old page's are left under it.
    EXPECT_EQ(ObjectPool::instance().transform().childCount(), trayPooled());
}

TEST(GameFlow, ChoiceUnlockedByAVideoIsSavedBeforeItsStepEnds) {
    const fs::path data =
        fs::temp_directory_path() / ("pagecraft_unlock_" + std::to_string(::getpid()));
    fs::remove_all(data);
    constexpr int kDecorations = 4;  // its fourth choice is locked
    {
        HeadlessWorld w(1.f / 30, data);
        engine::GameObject& scene = StartGame(w);
        Level* level = StartLevel(w, scene);
        ASSERT_NE(level, nullptr);
        // Stops with this step waiting for the player, so the choice is unlocked while its step is
        // still unfinished.
        PlayToWin(w, *level, kDecorations);
        ASSERT_EQ(level->currentStepIndex, kDecorations);
        // A reference to the level's own choice, so the change made by the save can be read back
        // through it.
        ItemInfo& locked = *level->currentStep->Infos().at(3);
        ASSERT_FALSE(locked.isFree);
        level->SaveUnlockedChoice(locked);  // the video's reward; then the player quits
        EXPECT_TRUE(locked.isFree);
    }
    {
        HeadlessWorld again(1.f / 30, data);
        engine::GameObject& scene = StartGame(again);
        Level* level = StartLevel(again, scene);
        ASSERT_NE(level, nullptr);
        // Read from the step data of a newly built page, long before play gets to that step, so
        // the flag can only come from the save.
        EXPECT_TRUE(level->stepDatas.at(kDecorations)->Infos().at(3)->isFree);
    }
    fs::remove_all(data);
}

TEST(GameFlow, WinEffectPlaysOnEveryWin) {
    struct EnableCounter : engine::Component {
        int enables = 0;
        // Runs when the object turns active, not while it stays so. A second win therefore adds to
        // the count only if the effect was switched off in between.
        void OnEnable() override { ++enables; }
    };
    HeadlessWorld w(1.f / 30);
    engine::GameObject& scene = StartGame(w);
    auto& counter = scene.transform().Find("EfxWin")->gameObject().AddComponent<EnableCounter>();
    for (int win = 1; win <= 2; ++win) {
        w.Post(EventID::InitLevel);
        w.Step();
        w.Post(EventID::WinLevel);
        // No step lies between the post and this check: the effect has to start within the post
        // itself.
        EXPECT_EQ(counter.enables, win);
    }
}

TEST(GameFlow, LastCatalogueEntryGetsOneMoreLevelASecondAfterItsPageIsBuilt) {
    HeadlessWorld w(1.f / 30);
    StartGame(w);
    auto* data = DataManager::Instance();
    auto& catalogue = data->stagesAsset;
    const auto count = catalogue.list.size();
    // Copied out of the list, because the list grows while this entry is still needed.
    auto last = catalogue.list.back();
    last->isUnlocked = true;
    data->CurrentStage(last);
    w.Post(EventID::InitLevel);
    // Stops short of one second, when nothing may have been added yet. The next 0.3 s takes the
    // time to 1.2 s, past the moment the entry is due.
    w.StepSeconds(0.9);
    EXPECT_EQ(catalogue.list.size(), count);
    w.StepSeconds(0.3);
    ASSERT_EQ(catalogue.list.size(), count + 1);
    auto added = catalogue.list.back();
    EXPECT_EQ(added->index, last->index + 1);
    // The level number is one above the index: if the last entry had index 9, the new one would
    // have index 10 and level 11.
    EXPECT_EQ(added->level, last->index + 2);
    EXPECT_FALSE(added->isUnlocked);
    w.StepSeconds(2);
    EXPECT_EQ(catalogue.list.size(), count + 1) << "exactly one";
}

TEST(GameFlow, SecondWinBeforeTheNextLevelOnlyMovesTheFinishTime) {
    HeadlessWorld w(1.f / 30);
    engine::GameObject& scene = StartGame(w);
    auto* core = scene.GetComponentInChildren<GameCoreManager>();
    ASSERT_NE(core, nullptr);
    w.Post(EventID::InitLevel);
    // The first win moves the current entry from index 0 to 1. The second comes before another
    // InitLevel and must leave it at 1, not take it to 2.
    w.Post(EventID::WinLevel);
    auto after = DataManager::Instance()->CurrentStage();
    w.Post(EventID::WinLevel);
    EXPECT_EQ(DataManager::Instance()->CurrentStage(), after);
    EXPECT_EQ(after->index, 1);
}

TEST(Thumbnails, ByLevelNameElseTheFirstPicture) {
    HeadlessWorld w;
    ThumbnailManager shipped = ThumbnailManager::Load();
    ASSERT_FALSE(shipped.thumbnailsLevel.empty());
    EXPECT_EQ(shipped.getSpriteByLevel("Level_2")->path, "art/thumbs/level_2.png");
    // No picture carries this name, so the first one in the list stands in. With an empty list, as
    // in the next check, there is no picture to give.
    EXPECT_EQ(shipped.getSpriteByLevel("Level_99")->path, shipped.thumbnailsLevel[0].picture.path);
    EXPECT_FALSE(ThumbnailManager{}.getSpriteByLevel("Level_1"));
    // A missing file gives an empty manager and one logged error, not an exception.
    ThumbnailManager broken = ThumbnailManager::Load("data/none.json");
    EXPECT_TRUE(broken.thumbnailsLevel.empty());
    EXPECT_EQ(w.logs().Containing("[Thumbnails]", engine::LogLevel::Error).size(), 1u);
}
