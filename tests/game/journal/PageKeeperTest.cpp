/*
 * Checks that a level left midway is kept on disk and resumed by the next world started on the
 * same data folder. A page is played to a known state, the world is dropped or quit, and then
 * either the file is read back or a new world and level are set up over it. TakePage gives the
 * live page in the form ReadPageInProgress returns, so the two can be compared directly. The
 * folder must outlive its worlds, and the file must be in place before the level is created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/AtomicFile.h"
#include "game/gameplay/LevelPlayer.h"
#include "game/journal/PageInProgress.h"
#include "game/journal/PageSnapshot.h"
#include "support/HeadlessWorld.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.f / 60.f;

// A data folder that outlives the worlds started on it, as the player's does.
struct DataFolder {
    // The test's name keeps the folders of different tests apart. current_test_info() is null
    // outside a running test, so a DataFolder can only be made inside one.
    fs::path path =
        fs::temp_directory_path() /
        ("pagecraft-journal-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    DataFolder() { fs::create_directories(path); }
    ~DataFolder() {
        // The error_code overload reports a failed removal instead of throwing, which would end
        // the program from a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path File() const { return path / "page_in_progress.json"; }
};

// Level_1 to its third step with two cards placed, one moved off its place.
void PlayToThirdStep(HeadlessWorld& w, LevelPlayer& p) {
    p.ChooseSingle(0, 1);
    p.ChooseSingle(1, 2);
    p.Place(2, 0);
    p.Place(2, 1);
    ASSERT_TRUE(p.TrayBack());
    w.StepSeconds(1);
    engine::Transform& moved = *p.level->listTransformItem.back().bookTransform;
    moved.localPosition({1.5f, -2, 0});
    moved.localEulerAngles({0, 0, 30});
    // Gives the move time to reach the file: the resume test compares file and page right after
    // this.
    w.StepSeconds(0.5);
}

// The level just set up, before its intro runs.
void SetUpLevel(LevelPlayer& p) {
    p.w.Step(2);
}

}  // namespace

TEST(PageKeeper, AKilledLevelResumesTheSamePageAndStillFinishes) {
    DataFolder folder;
    // Declared outside the block so that the page read from disk survives the first world and can
    // be compared with the resumed one.
    PageInProgress kept;
    {
        HeadlessWorld w(kDt, folder.path);
        LevelPlayer p(w, "levels/Level_1.json");
        ASSERT_NE(p.level, nullptr);
        PlayToThirdStep(w, p);
        auto read = ReadPageInProgress();
        ASSERT_TRUE(read);
        kept = *read;
        EXPECT_EQ(kept, TakePage(*p.level));
    }  // killed: no quit
    ASSERT_EQ(kept.step, 2);
    ASSERT_EQ(kept.items.size(), 4u);  // cover, paper, two cards
    EXPECT_FLOAT_EQ(kept.items.back().parts.front().euler.z, 30);

    HeadlessWorld w(kDt, folder.path);
    LevelPlayer p(w, "levels/Level_1.json");
    SetUpLevel(p);
    EXPECT_EQ(w.Logged("Resumed Level_1 at step 2 with 4 placed items").size(), 1u);
    EXPECT_EQ(TakePage(*p.level), kept);
    // Compares addresses: the resumed cover has to be the first step's own item, not a look-alike
    // copy.
    EXPECT_EQ(p.level->bookOutSide.Get(), &p.StepAt(0).item->transform());

    // The player goes on: one more card, undo it, then the rest of the level.
    p.Place(2, 2);
    // Undo must take only the new card: four resumed items, five with the card, four again.
    p.Undo();
    EXPECT_EQ(p.level->listTransformItem.size(), 4u);
    p.Next();
    p.Place(3, 0);
    p.Next();
    p.Place(4, 1);
    p.Next();
    ASSERT_TRUE(p.StepUntil([&] { return !w.PostsOf(EventID::WinLevel).empty(); }, 8));
    // A finished level leaves no page behind, so its next start has nothing to resume.
    EXPECT_FALSE(HeadlessWorld::OnDisk(folder.File()));
}

TEST(PageKeeper, AQuitKeepsWhatWasNotYetLookedAt) {
    HeadlessWorld w;
    LevelPlayer p(w, "levels/Level_1.json");
    PlayToThirdStep(w, p);
    // No frame runs between this move and Quit, so the new place can only be written by the quit
    // itself. The helper had left x at 1.5, which tells an older record from this one.
    p.level->listTransformItem.back().bookTransform->localPosition({-3, 1, 0});
    w.engine().Quit();
    auto kept = ReadPageInProgress();
    ASSERT_TRUE(kept);
    EXPECT_FLOAT_EQ(kept->items.back().parts.front().position.x, -3);
}

TEST(PageKeeper, AnotherLevelsPageIsLeftForItsLevel) {
    DataFolder folder;
    {
        HeadlessWorld w(kDt, folder.path);
        LevelPlayer p(w, "levels/Level_1.json");
        PlayToThirdStep(w, p);
    }
    HeadlessWorld w(kDt, folder.path);
    LevelPlayer p(w, "levels/Level_2.json");
    SetUpLevel(p);
    EXPECT_TRUE(w.Logged("Resumed").empty());
    EXPECT_EQ(p.level->currentStepIndex, 0);
    // Starting Level_2 must neither use nor remove the page that Level_1 left.
    EXPECT_TRUE(HeadlessWorld::OnDisk(folder.File()));
}

TEST(PageKeeper, ADamagedPageIsSetAsideAndTheLevelStartsFresh) {
    // The cases go from text that does not parse, through a wrong root and absent fields, to
    // single bad values such as a pagePosition of two numbers instead of three. Those that parse
    // as an object all name Level_1, so none can be passed over as another level's page.
    const char* damaged[] = {
        "",
        "{not json",
        "[]",
        R"({"version": 1, "level": "Level_1"})",
        R"({"version": 2, "level": "Level_1", "step": 2, "pageOpen": true, "pageSprite": {},
            "pagePosition": [0, 0, 0], "originBookOutsideX": 0, "coverStep": 0, "items": []})",
        R"({"version": 1, "level": "Level_1", "step": 2, "pageOpen": "yes", "pageSprite": {},
            "pagePosition": [0, 0, 0], "originBookOutsideX": 0, "coverStep": 0, "items": []})",
        R"({"version": 1, "level": "Level_1", "step": 1, "pageOpen": true,
            "pageSprite": {"path": "", "pivot": [0.5, 0.5], "ppu": 100, "border": [0, 0, 0, 0]},
            "pagePosition": [0, 0], "originBookOutsideX": 0, "coverStep": 0, "items": []})",
        R"({"version": 1, "level": "Level_1", "step": 1, "pageOpen": true,
            "pageSprite": {"path": "", "pivot": [0.5, 0.5], "ppu": 100, "border": [0, 0, 0, 0]},
            "pagePosition": [0, 0, 0], "originBookOutsideX": 0, "coverStep": 0,
            "items": [{"stepIndex": 0, "step": 0, "copyOf": "", "holder": 7, "parts": []}]})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Made anew for each case: the destructor empties the path, so a .bad file from the case
        // before cannot satisfy the check below. Being declared before the world, it is also
        // removed after it.
        DataFolder folder;
        HeadlessWorld w(kDt, folder.path);
        ASSERT_TRUE(engine::WriteFileAtomically(folder.File(), text));
        LevelPlayer p(w, "levels/Level_1.json");
        SetUpLevel(p);
        EXPECT_EQ(w.Logged("page_in_progress.json is damaged; kept as .bad").size(), 1u);
        EXPECT_TRUE(fs::exists(folder.path / "page_in_progress.json.bad"));
        EXPECT_TRUE(w.Logged("Resumed").empty());
        // The damaged pages that give a step say 1 or 2, so index 0 shows that nothing was taken
        // from them.
        EXPECT_EQ(p.level->currentStepIndex, 0);
        p.ChooseSingle(0, 0);  // the level plays on
    }
}
