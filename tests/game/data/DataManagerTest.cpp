/*
 * Drives a DataManager through whole runs of the game: it loads when its first frame is stepped,
 * changes its catalogue in memory, saves, and is replaced by a new manager that loads what was
 * written. The fixture makes the managers and writes saves by hand, while the tests compare the
 * catalogue in memory, the decoded file and the log. Saves are written in the background, so the
 * tests read the file through HeadlessWorld::OnDisk. The later tests cover a damaged save, a disk
 * that refuses a write, and a reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Time.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataWriter.h"
#include "engine/io/Preferences.h"
#include "game/data/DataManager.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveFiles.h"
#include "game/data/TestCatalogue.h"
#include "support/HeadlessWorld.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::Catalogue;

// The test framework builds a new fixture for each test, so each one has its own world.
class DataManagerTest : public ::testing::Test {
protected:
    // A scene's DataManager, started (it loads) unless `start` is false. `catalogue`
    // replaces the shipped one, as a scene would set it.
    DataManager& Make(std::optional<StagesAsset> catalogue = std::nullopt, bool start = true) {
        // The order matters: the catalogue is put in after the component exists but before the
        // first step, because that step loads the save and merges it into whatever catalogue is
        // there.
        auto& dm = engine::GameObject::Create("DataManager").AddComponent<DataManager>();
        if (catalogue) dm.stagesAsset = std::move(*catalogue);
        if (start) w.Step();
        return dm;
    }
    // The next run: the old manager goes, a new one with a fresh catalogue loads.
    DataManager& Restart(int entries) {
        // The step after Destroy lets the old manager go before the new one is made. The log is
        // cleared last, so later counts see only the new run. A reference to the old manager must
        // not be used after this.
        if (auto* old = DataManager::Existing()) engine::Destroy(&old->gameObject());
        w.Step();
        w.logs().Clear();
        return Make(Catalogue(entries));
    }
    fs::path SaveFile() const { return w.dataFolder() / "GameData.gd"; }
    void WriteSave(const GameData& g) {
        ASSERT_TRUE(engine::WriteFileAtomically(SaveFile(), SaveFileCodec::Encode(g)));
    }
    // Levels count from 1 and indexes from 0: Saved(4) is "Level_4" with index 3. It is unlocked
    // unless a test changes that, since locked records are not merged on load.
    static StageData Saved(int level, bool selected = false) {
        StageData s;
        s.level = level;
        s.name = s.id = "Level_" + std::to_string(level);
        s.index = level - 1;
        s.isUnlocked = true;
        s.isSelected = selected;
        return s;
    }

    HeadlessWorld w;
};

TEST_F(DataManagerTest, FirstRunStartsFromTheShippedCatalogue) {
    std::vector<int> calls;
    // The event is static and the listeners hold `calls` by reference, so both are disconnected
    // before the test ends.
    engine::Connection first = DataManager::OnDataLoaded().AddListener([&] { calls.push_back(1); });
    engine::Connection second =
        DataManager::OnDataLoaded().AddListener([&] { calls.push_back(2); });
    DataManager& dm = Make();
    first.Disconnect();
    second.Disconnect();

    EXPECT_EQ(w.logs()
                  .Containing("[LoadData] Error GameData NOT found", engine::LogLevel::Warning)
                  .size(),
              1u);
    EXPECT_TRUE(w.Logged("LoadData in ").empty());
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "once each, in the order added";
    ASSERT_TRUE(dm.gameData);
    EXPECT_EQ(dm.gameData->typeMap, -1);
    ASSERT_NE(dm.UserData(), nullptr);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    ASSERT_GE(dm.stagesAsset.list.size(), 3u);
    auto cur = dm.CurrentStage();
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(cur->index, 0);
    EXPECT_EQ(cur->name, "Level_1");
    EXPECT_TRUE(cur->isUnlocked && cur->isSelected);
    EXPECT_EQ(dm.gameConfig, GameConfig{});
    // The comparison above would still hold if a default changed on both sides; these lines pin
    // the values themselves.
    EXPECT_EQ(dm.gameConfig.timePlayToShowAds, 30);
    EXPECT_TRUE(dm.gameConfig.isForceStep);
    EXPECT_EQ(dm.gameConfig.levelStartCheck, 10);
}

TEST_F(DataManagerTest, LoadMergesSavedProgressIntoTheCatalogue) {
    GameData g;
    g.typeMap = 7;
    // Only level 2 is selected, so the current stage after loading must be the second entry and
    // not the first.
    for (int level : {1, 2, 3}) g.stages->push_back(Saved(level, level == 2));
    (*g.stages)[1].successCount = 5;
    (*g.stages)[1].background = "paper_sky";
    (*g.stages)[1].saveStep =
        std::vector<StageStepData>{{0, Step::STICKER, std::vector<ItemInfoSave>{{"a", true, 2}}}};
    // A locked record with nine wins: had it been merged, the count of 0 expected below would be
    // 9.
    StageData locked = Saved(4);
    locked.isUnlocked = false;
    locked.successCount = 9;
    g.stages->push_back(locked);
    WriteSave(g);

    // Five entries against four saved ones, so the last has no record at all and must simply stay
    // locked.
    DataManager& dm = Make(Catalogue(5));
    EXPECT_EQ(w.Logged("[LoadData] Done: GameData").size(), 1u);
    EXPECT_EQ(w.Logged("LoadData in ").size(), 1u);
    const auto& list = dm.stagesAsset.list;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i]->isUnlocked, i < 3) << i;
    EXPECT_EQ(list[3]->successCount, 0) << "locked saved stages are not merged";
    // Compares the handles: the current stage is the very entry in the list, so changes made
    // through it reach the next save.
    EXPECT_EQ(dm.CurrentStage(), list[1]);
    EXPECT_EQ(list[1]->successCount, 5);
    EXPECT_EQ(list[1]->background, "paper_sky");
    EXPECT_EQ(list[1]->saveStep, (*g.stages)[1].saveStep);
    EXPECT_EQ(dm.gameData->typeMap, -1) << "the loaded record itself is not kept";
}

// The manager exists but no frame has run, so it has not loaded yet. Saving now would put a
// catalogue without the player's progress over the save on disk.
TEST_F(DataManagerTest, SaveBeforeTheFirstLoadDoesNothing) {
    DataManager& dm = Make(Catalogue(3), /*start=*/false);
    dm.SaveStep(0, Step::BOOK_COVER, {});
    dm.Save();
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_TRUE(w.Logged("SaveData").empty());
    EXPECT_TRUE(w.Logged("ConvertData").empty());
}

TEST_F(DataManagerTest, SavingTwiceLeavesTheSecondSave) {
    DataManager& dm = Make(Catalogue(4));
    // Three entries are unlocked for the first save and two for the second, so the number of
    // stages in the file tells which save was left there.
    for (int i = 0; i < 3; ++i) dm.stagesAsset.list[i]->isUnlocked = true;
    dm.Save();
    const std::string path = SaveFiles::FileNameToPath("GameData.gd");
    EXPECT_EQ(w.Logged("[SaveData] Done: GameData\n" + path).size(), 1u);
    EXPECT_EQ(w.Logged("ConvertData in ").size(), 1u);
    EXPECT_EQ(w.Logged("SaveData in ").size(), 1u);
    dm.stagesAsset.list[2]->isUnlocked = false;
    dm.Save();
    EXPECT_EQ(w.Logged("[SaveData] Done: GameData 2").size(), 1u) << "with the date this time";

    auto onDisk = SaveFileCodec::Decode(*HeadlessWorld::OnDisk(SaveFile()));
    ASSERT_TRUE(onDisk) << onDisk.error();
    EXPECT_EQ(onDisk.value().stages->size(), 2u);
    // Entry 2 was unlocked in the first save only; finding it locked after the restart shows that
    // nothing of that save is left.
    DataManager& next = Restart(4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(next.stagesAsset.list[i]->isUnlocked, i < 2) << i;
}

// The writer encodes on its own thread, later: what it writes is the catalogue at the
// save, whatever the game changes after, through saves that reuse earlier copies.
TEST_F(DataManagerTest, EachSaveKeepsTheCatalogueAsItWasWhenSaved) {
    DataManager& dm = Make(Catalogue(5));
    auto& list = dm.stagesAsset.list;
    // Reads the file back as pairs of level and wins. Locked stages are not written, so the levels
    // present also tell which entries were unlocked at the save.
    auto saved = [&] {
        auto onDisk = SaveFileCodec::Decode(*HeadlessWorld::OnDisk(SaveFile()));
        EXPECT_TRUE(onDisk) << onDisk.error();
        std::vector<std::pair<std::int32_t, std::int32_t>> levelsAndWins;
        for (const StageData& s : *onDisk.value().stages)
            levelsAndWins.emplace_back(s.level, s.successCount);
        return levelsAndWins;
    };
    using Saved = std::vector<std::pair<std::int32_t, std::int32_t>>;
    for (int i = 0; i < 4; ++i) list[i]->isUnlocked = true;
    dm.Save();
    // Changed after the save but before the file is read: neither level 2's seven wins nor level 5
    // may appear yet.
    list[1]->successCount = 7;
    list[4]->isUnlocked = true;
    EXPECT_EQ(saved(), (Saved{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));

    dm.Save();
    dm.Save();  // replaces the one before while it waits
    // Again too late for the save just made. The file must still show levels 1 and 3, level 2 with
    // 7 wins and level 5 with 0.
    list[0]->isUnlocked = list[2]->isUnlocked = false;
    list[4]->successCount = 2;
    EXPECT_EQ(saved(), (Saved{{1, 0}, {2, 7}, {3, 0}, {4, 0}, {5, 0}}));

    // Now the late changes count: levels 1 and 3 are gone and level 5 has its 2 wins, while level
    // 4, untouched since the first save, is still there.
    dm.Save();
    EXPECT_EQ(saved(), (Saved{{2, 7}, {4, 0}, {5, 2}}));
}

TEST_F(DataManagerTest, SaveAtQuit) {
    DataManager& dm = Make(Catalogue(2));
    dm.CurrentStage();  // the first read opens the first level
    dm.stagesAsset.list[1]->isUnlocked = true;
    // No Save is called in this test, so a file with both unlocked levels can only come from
    // quitting.
    w.engine().Quit();
    auto onDisk = SaveFileCodec::Decode(*HeadlessWorld::OnDisk(SaveFile()));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk.value().stages->size(), 2u);
}

TEST_F(DataManagerTest, SaveStepReplacesTheRecordWithTheSameIndexAndSaves) {
    DataManager& dm = Make(Catalogue(2));
    // The first and third calls share index 0 but differ in step. Two records must remain, and the
    // one at index 0 holds the third call's step and items, so the index alone decides what is
    // replaced.
    dm.SaveStep(0, Step::BOOK_COVER, {{"cover_rose", true, 0}});
    dm.SaveStep(1, Step::STICKER, {{"star", false, 0}, {"moon", true, 1}});
    dm.SaveStep(0, Step::COLOR_PAPER, {{"blue", false, 3}});
    const auto steps = dm.CurrentStage()->saveStep;
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0].step, Step::COLOR_PAPER);
    EXPECT_EQ((*steps)[0].itemInfos, (std::vector<ItemInfoSave>{{"blue", false, 3}}));
    EXPECT_EQ((*steps)[1].index, 1);
    EXPECT_EQ(w.Logged("SaveData in ").size(), 3u) << "every stored step is written";

    DataManager& next = Restart(2);
    EXPECT_EQ(next.CurrentStage()->saveStep, steps);
}

TEST_F(DataManagerTest, LoadStepMatchesByPositionAndStep) {
    DataManager& dm = Make(Catalogue(1));
    // Records are matched by their place in the list, not by their index field.
    dm.CurrentStage()->saveStep = std::vector<StageStepData>{
        {5, Step::BOOK_COVER, std::vector<ItemInfoSave>{{"a", true, 0}}},
        {0, Step::STICKER, std::vector<ItemInfoSave>{{"b", true, 1}}},
        {2, Step::TAPE, std::nullopt},
    };
    // `steps` is what the level has now, and `applied` lists the positions for which the callback
    // must be called, in order.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::size_t> applied;
    };
    // A position is applied when both lists reach it, the kinds match and the record has items. In
    // the first case TAPE matches at position 2 but its items are null, so only 0 and 1 are
    // called. In the fourth, SEALS differs from BOOK_COVER, STICKER matches, TAPE has no items and
    // GIF lies past the records, which leaves 1.
    const Case cases[] = {
        {"same kinds in the same places", {Step::BOOK_COVER, Step::STICKER, Step::TAPE}, {0, 1}},
        {"a kind that differs is ignored", {Step::BOOK_COVER, Step::SEALS}, {0}},
        {"fewer steps than records", {Step::BOOK_COVER}, {0}},
        {"more steps than records", {Step::SEALS, Step::STICKER, Step::TAPE, Step::GIF}, {1}},
        {"no steps", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::size_t> applied;
        dm.LoadStep(c.steps, [&](std::size_t i, const std::vector<ItemInfoSave>& saved) {
            applied.push_back(i);
            EXPECT_EQ(saved, *(*dm.CurrentStage()->saveStep)[i].itemInfos);
        });
        EXPECT_EQ(applied, c.applied);
    }
    // A stage that was never played has no record list at all, which is different from an empty
    // one; the callback must not run for it.
    dm.CurrentStage()->saveStep.reset();
    dm.LoadStep(std::vector<Step>{Step::BOOK_COVER},
                [](std::size_t, const auto&) { ADD_FAILURE() << "no records, no calls"; });
}

TEST_F(DataManagerTest, CopyDataRestoresOnlyIsFreeByIndex) {
    // A local type is enough here, as CopyData works on the index and isFree members of whatever
    // it is given.
    struct Live {
        std::int32_t index;
        bool isFree;
        std::string name;
    };
    std::vector<Live> live = {{0, false, "a"}, {1, false, "b"}, {2, true, "c"}};
    // Matched by index, not by name or place: the first record frees live[1], the second locks
    // live[2], and the third has index 9, which no choice has. live[0] has no record and keeps its
    // value.
    DataManager::CopyData(live, {{"ignored", true, 1}, {"x", false, 2}, {"y", true, 9}});
    EXPECT_FALSE(live[0].isFree);
    EXPECT_TRUE(live[1].isFree);
    EXPECT_FALSE(live[2].isFree);
    EXPECT_EQ(live[1].name, "b");

    std::vector<std::shared_ptr<Live>> handles = {std::make_shared<Live>(Live{4, false, "d"})};
    DataManager::CopyData(handles, {{"d", true, 4}});
    EXPECT_TRUE(handles[0]->isFree) << "choices held by handle are changed in place";
}

TEST_F(DataManagerTest, ProgressPastTheShippedCatalogueSurvivesARestart) {
    DataManager& dm = Make(Catalogue(3));
    std::mt19937 random(7);
    // Win through the last shipped level and two appended ones.
    for (int win = 0; win < 4; ++win) {
        // The current index goes 0, 1, 2, 3 over the four wins and ends at 4. At the third win 2 +
        // 1 reaches the three shipped entries, so the catalogue must be extended before GetNext is
        // asked for the entry after it.
        auto cur = dm.CurrentStage();
        if (cur->index + 1 >= static_cast<int>(dm.stagesAsset.list.size()))
            dm.stagesAsset.ExtendUnlimited(random);
        cur->successCount += 1;
        auto next = dm.stagesAsset.GetNext(cur->index);
        next->isUnlocked = true;
        // Selected before the save, so that the file records the next level as the current one.
        dm.CurrentStage(next);
        dm.Save();
    }
    ASSERT_EQ(dm.CurrentStage()->index, 4);
    dm.SaveStep(0, Step::BOOK_COVER, {});
    // Copied, not referenced: Restart destroys the manager that owns the list.
    const auto before = dm.stagesAsset.list;

    DataManager& next = Restart(3);
    const auto& after = next.stagesAsset.list;
    ASSERT_EQ(after.size(), 5u) << "the locked level appended last is made again on play";
    // The new run starts with three entries, so those at 3 and 4 must be rebuilt from the save.
    // Their names have to match the ones drawn in the first run, or the player would find other
    // levels there.
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i]->index, static_cast<int>(i));
        EXPECT_EQ(after[i]->level, static_cast<int>(i) + 1);
        EXPECT_EQ(after[i]->name, before[i]->name);
        EXPECT_TRUE(after[i]->isUnlocked);
        EXPECT_EQ(after[i]->successCount, before[i]->successCount);
    }
    EXPECT_EQ(next.CurrentStage(), after[4]);
    EXPECT_EQ(after[4]->saveStep, before[4]->saveStep);
}

TEST_F(DataManagerTest, DamagedSaveIsKeptAsideAndAFreshGameStarts) {
    const std::string damaged = "this is not a save file";
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the manager loads.
    std::ofstream(SaveFile(), std::ios::binary) << damaged;
    DataManager& dm = Make(Catalogue(3));
    auto errors = w.logs().Containing("[LoadData]: Exception: GameData ", engine::LogLevel::Error);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(w.Logged("LoadData in ").empty());
    EXPECT_EQ(HeadlessWorld::OnDisk(w.dataFolder() / "GameData.gd.bad"), damaged);
    // The damaged file is moved, not copied; left in place, it would be met again at the next
    // start.
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_EQ(dm.CurrentStage(), dm.stagesAsset.list[0]);
    EXPECT_FALSE(dm.stagesAsset.list[1]->isUnlocked);

    dm.Save();  // the fresh game's save leaves the kept file alone
    EXPECT_TRUE(SaveFileCodec::Decode(*HeadlessWorld::OnDisk(SaveFile())));
    EXPECT_EQ(HeadlessWorld::OnDisk(w.dataFolder() / "GameData.gd.bad"), damaged);
}

TEST_F(DataManagerTest, FailedWriteLeavesTheOldSaveAndIsWrittenWhenTheDiskTakesItAgain) {
    DataManager& dm = Make(Catalogue(3));
    // Reading the current stage opens the first level, so the old save holds one stage and the
    // later one two.
    dm.CurrentStage();
    dm.Save();
    const auto old = HeadlessWorld::OnDisk(SaveFile());
    ASSERT_TRUE(old);
    // The temporary file cannot be made: a folder stands in its place.
    fs::create_directory(w.dataFolder() / "GameData.gd.tmp");
    std::vector<std::string> told;
    auto listening = engine::DataWriter::Global().onCannotWrite.AddListener(
        [&](const engine::DataWriter::Trouble& t) {
            told.push_back(t.file.filename().string() + ": " + t.why);
        });
    // Makes the new save differ from the old one, so the checks below can tell which of them is on
    // disk.
    dm.stagesAsset.list[2]->isUnlocked = true;
    dm.Save();
    EXPECT_EQ(HeadlessWorld::OnDisk(SaveFile()), old);
    EXPECT_TRUE(engine::DataWriter::Global().HasWaiting(SaveFile())) << "kept in memory";
    // The failure is told to listeners once a frame has run, so the step has to come before the
    // check.
    w.Step();
    EXPECT_EQ(told, std::vector<std::string>{"GameData.gd: Is a directory"});

    fs::remove(w.dataFolder() / "GameData.gd.tmp");  // no new save: the writer retries alone
    // Waits for the writer's own retry; calling Save here would hide whether the kept data was
    // written.
    ASSERT_TRUE(w.AwaitBackground([] { return !engine::DataWriter::Global().HasUnwritten(); }));
    EXPECT_EQ(SaveFileCodec::Decode(*HeadlessWorld::OnDisk(SaveFile())).value().stages->size(), 2u);
    // A few more frames give a repeated message the chance to show up.
    w.Step(3);
    EXPECT_EQ(told.size(), 1u) << "told once";
}

TEST_F(DataManagerTest, ResetDeletesTheSaveAndThePreferences) {
    DataManager& dm = Make(Catalogue(3));
    dm.stagesAsset.list[1]->isUnlocked = true;
    dm.stagesAsset.list[1]->successCount = 2;
    dm.Save();
    // Gives the reset a preference to delete, next to the save file.
    engine::Preferences::Global().SetInt("rate", 1);
    dm.ResetData();
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_FALSE(engine::Preferences::Global().HasKey("rate"));
    // The reset also clears the catalogue in memory, so the running game does not write the old
    // progress back with its next save.
    EXPECT_FALSE(dm.stagesAsset.list[1]->isUnlocked);
    EXPECT_EQ(dm.stagesAsset.list[1]->successCount, 0);
    EXPECT_EQ(w.Logged("Reset Level ").size(), 1u);
    EXPECT_EQ(w.Logged("Reset game data").size(), 1u);
    EXPECT_EQ(w.Logged("Reset and Update data to BUILD!!!").size(), 1u);
}

}  // namespace
}  // namespace game
