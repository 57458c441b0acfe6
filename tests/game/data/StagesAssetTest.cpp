/*
 * Pins down the rules of the level catalogue: which entry is current, how entries are looked up,
 * how saved progress merges in, and how the list grows or is renumbered. Most tests build a small
 * Catalogue(n), change flags on its shared entries directly, and then call StagesAsset. An entry's
 * place in the list, its index field and its level number are separate values, and several tests
 * set them apart to show which one a method uses. The StagesAssetFile tests cover reading the
 * catalogue from disk and the one-level fallback.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "engine/io/AssetPaths.h"
#include "game/data/StagesAsset.h"
#include "game/data/StagesAssetFile.h"
#include "game/data/TestCatalogue.h"
#include "support/HeadlessWorld.h"

namespace game {
namespace {

using testing::Catalogue;

// State to give one entry. named defaults to true, so {true, true} is an ordinary entry and {true,
// true, false} is a nameless one.
struct Mark {
    bool selected, unlocked;
    bool named = true;
};

struct CurrentCase {
    const char* what;
    std::vector<Mark> marks;
    int expected;  // index of the current entry, -1 for none
};

TEST(StagesAsset, CurrentSelectionRules) {
    const CurrentCase cases[] = {
        {"nothing selected: the first", {{false, false}, {false, true}, {false, false}}, 0},
        {"one selected and unlocked", {{false, true}, {true, true}, {false, false}}, 1},
        {"several selected: the last",
         {{true, true}, {true, true}, {true, true}, {false, true}},
         2},
        {"selected but locked does not count", {{false, true}, {true, false}}, 0},
        {"a nameless selected entry does not count", {{false, true}, {true, true, false}}, 0},
        {"empty catalogue", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The number of marks sets the catalogue's size, so the case without marks tests an empty
        // list.
        StagesAsset a = Catalogue(static_cast<int>(c.marks.size()));
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            a.list[i]->isSelected = c.marks[i].selected;
            a.list[i]->isUnlocked = c.marks[i].unlocked;
            if (!c.marks[i].named) a.list[i]->name = "";
        }
        auto cur = a.Current();
        // The empty catalogue has no entry to inspect, so this case must leave before cur is
        // dereferenced.
        if (c.expected < 0) {
            EXPECT_EQ(cur, nullptr);
            continue;
        }
        ASSERT_NE(cur, nullptr);
        EXPECT_EQ(cur->index, c.expected);
        // Current() also writes: in the first case entry 0 starts locked and unselected, yet both
        // flags are set once it has been returned.
        EXPECT_TRUE(cur->isSelected && cur->isUnlocked);
        EXPECT_EQ(a.Current(), cur) << "a second read keeps it";
    }
}

TEST(StagesAsset, SettingCurrentMovesTheSelection) {
    StagesAsset a = Catalogue(3);
    // With nothing selected this picks entry 0 and marks it, which gives the setter below a
    // selection to clear.
    auto first = a.Current();
    a.Current(a.list[2]);
    EXPECT_FALSE(first->isSelected);
    EXPECT_TRUE(a.list[2]->isSelected);
    EXPECT_EQ(a.Current(), a.list[2]);
    a.Current(a.list[2]);  // already current: nothing changes
    EXPECT_TRUE(a.list[2]->isSelected);

    EXPECT_EQ(a.StageSelect(1), a.list[1]);
    // Index 7 does not exist among three entries, so the entry chosen on the line before is
    // returned.
    EXPECT_EQ(a.StageSelect(7), a.list[1]) << "an unknown index keeps the current entry";
    EXPECT_FALSE(a.list[2]->isSelected);
}

TEST(StagesAsset, Lookups) {
    StagesAsset a = Catalogue(5);
    EXPECT_EQ(a.GetCurrent(3), a.list[3]);
    EXPECT_EQ(a.GetCurrent(-1), nullptr);
    // StageStatus falls back to the first entry where GetCurrent gives null; only an empty
    // catalogue makes it null too.
    EXPECT_EQ(a.StageStatus(9), a.list[0]) << "an unknown index gives the first entry";
    EXPECT_EQ(Catalogue(0).StageStatus(0), nullptr);
    // Level_3 sits at index 2, so a range starting at 0 finds it and one starting at 3 does not,
    // although the name exists.
    EXPECT_EQ(a.FindStage("Level_3", 0, 4), a.list[2]);
    EXPECT_EQ(a.FindStage("Level_3", 3, 4), nullptr);
    EXPECT_EQ(a.FindStage("Level_3", 2, 1), nullptr) << "an empty range";

    EXPECT_EQ(a.MaxStageUnlock(), a.Current()) << "none unlocked: the current entry";
    for (int i = 0; i <= 4; ++i) a.list[i]->isUnlocked = true;
    EXPECT_EQ(a.MaxStageUnlock(), a.list[4]);
    // Locking entry 2 leaves entries 0, 1, 3 and 4, so position 2 of the save list now holds entry
    // 3.
    a.list[2]->isUnlocked = false;
    EXPECT_EQ(a.stageSaveList().size(), 4u);
    EXPECT_EQ(a.stageSaveList()[2], a.list[3]) << "the entries themselves, in list order";
}

// The first entry after an index in list order, whether the catalogue is read on one
// thread or in slices side by side.
TEST(StagesAsset, GetNextIsTheFirstInListOrder) {
    for (int size : {5, 40000}) {
        StagesAsset a = Catalogue(size);
        EXPECT_EQ(a.GetNext(1), a.list[2]) << size;
        EXPECT_EQ(a.GetNext(size - 2), a.list[size - 1]) << size;
        EXPECT_EQ(a.GetNext(size - 1), nullptr) << size << ": after the last entry";
        // GetNext compares the index field, not the position. For size 5, entries 1 and 4 now have
        // index 10 and 14; both lie above 4, and the one that stands earlier in the list must win.
        a.list[1]->index = size + 5;  // out of order, ahead of a later match
        a.list[size - 1]->index = size + 9;
        EXPECT_EQ(a.GetNext(size - 1), a.list[1]) << size;
    }
}

// The save's copy of the saved entries: short catalogues on one thread, long ones in
// slices side by side; a copy that held other entries, more or fewer, is brought up to date.
TEST(StagesAsset, CopySaveListIntoGivesTheSaveListsEntries) {
    for (int size : {5, 40000}) {
        StagesAsset a = Catalogue(size);
        // Every third entry is saved: entries 0 and 3 for size 5, and 13334 entries for size
        // 40000.
        for (int i = 0; i < size; i += 3) a.list[i]->isUnlocked = true;
        // The reference is built afresh from stageSaveList() at each call, so it follows the
        // changes made between the two copies. An ASSERT that fails here leaves only the lambda,
        // not the test.
        auto expect = [&](const std::vector<StageData>& copy) {
            auto saved = a.stageSaveList();
            ASSERT_EQ(copy.size(), saved.size()) << size;
            for (std::size_t i = 0; i < copy.size(); ++i) ASSERT_EQ(copy[i], *saved[i]) << i;
        };
        // Seven old entries are too many for size 5, which saves 2, and too few for size 40000, so
        // the copy has to shrink in one round and grow in the other.
        std::vector<StageData> copy(7);
        copy[0].name = "stale";
        a.CopySaveListInto(copy);
        expect(copy);

        // Dropping entry 0 shifts the other saved entries forward by one. Entry 3 was already in
        // the copy, so its new successCount shows that contents are refreshed and not just the
        // number of entries.
        a.list[0]->isUnlocked = false;
        a.list[size - 1]->isUnlocked = true;
        a.list[size - 1]->saveStep.emplace(1, StageStepData{0, Step::STICKER, {}});
        a.list[3]->successCount = 9;
        a.CopySaveListInto(copy);
        expect(copy);
    }
}

TEST(StagesAsset, LoadMergeTakesProgressByLevelNumber) {
    StagesAsset a = Catalogue(3);
    StageData saved;
    saved.level = 2;
    // The name, id and index are all wrong for level 2, so a match by any of them would miss entry
    // 1.
    saved.name = saved.id = "something else";  // only the level number matches
    saved.index = 17;
    saved.isSelected = true;
    saved.successCount = 4;
    saved.background = "paper_sky";
    saved.saveStep = std::vector<StageStepData>{{0, Step::STICKER, std::vector<ItemInfoSave>{}}};
    a.LoadLevelFromData(saved);
    const StageData& e = *a.list[1];
    // saved.isUnlocked was never set, so it is the merge itself that opens the level.
    EXPECT_TRUE(e.isUnlocked);
    EXPECT_TRUE(e.isSelected);
    EXPECT_EQ(e.successCount, 4);
    EXPECT_EQ(e.background, "paper_sky");
    EXPECT_EQ(e.saveStep, saved.saveStep);
    // Name and index belong to the catalogue and survive the merge; only progress is taken over.
    EXPECT_EQ(e.name, "Level_2");
    EXPECT_EQ(e.index, 1);
    EXPECT_EQ(a.Current(), a.list[1]);

    // A level the catalogue does not have changes nothing.
    StagesAsset before = Catalogue(3);
    // A second, untouched catalogue serves as the reference, compared entry by entry by value.
    StagesAsset after = Catalogue(3);
    saved.level = 9;
    after.LoadLevelFromData(saved);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(*after.list[i], *before.list[i]);
}

TEST(StagesAsset, SavedLevelsBeyondTheCatalogueComeBackInLevelOrder) {
    StagesAsset a = Catalogue(3);
    // Each saved level carries successCount 9, so any progress copied too early would show in the
    // checks below.
    auto stage = [](int level, const char* name, bool unlocked = true) {
        StageData s;
        s.level = level;
        s.name = s.id = name;
        s.isUnlocked = unlocked;
        s.successCount = 9;
        return s;
    };
    StageData nameless = stage(7, "");
    // Of six saved levels only two are added. Level 2 is in the catalogue already, level 6 is
    // locked, level 7 has no name and the second level 5 is a repeat. Levels 4 and 5 remain and
    // are sorted, although 5 was given first.
    a.AddSavedLevelsBeyond({stage(2, "Level_2"), stage(5, "Level_1"), stage(4, "Level_3"),
                            stage(6, "Level_2", false), nameless, stage(5, "Level_2")});
    ASSERT_EQ(a.list.size(), 5u);
    EXPECT_EQ(a.list[3]->level, 4);
    EXPECT_EQ(a.list[3]->name, "Level_3");
    EXPECT_EQ(a.list[4]->level, 5);
    EXPECT_EQ(a.list[4]->name, "Level_1") << "the first of a level saved twice";
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_EQ(a.list[i]->index, static_cast<int>(i));
        EXPECT_FALSE(a.list[i]->isUnlocked) << "progress comes with the merge";
        EXPECT_EQ(a.list[i]->successCount, 0);
    }
}

TEST(StagesAsset, WinningALevelWonBeforeStillCountsAndMovesOn) {
    // The win path as the game controller walks it, on a level whose next is open.
    StagesAsset a = Catalogue(3);
    // Entry 1 is open but not selected, so Current() still starts at entry 0.
    a.list[1]->isUnlocked = true;
    a.list[0]->successCount = 1;
    auto cur = a.Current();
    ASSERT_EQ(cur->index, 0);
    auto next = a.GetNext(cur->index);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isUnlocked) << "won before";
    cur->successCount += 1;
    next->isUnlocked = true;
    a.Current(next);
    EXPECT_EQ(a.list[0]->successCount, 2);
    EXPECT_FALSE(a.list[0]->isSelected);
    EXPECT_EQ(a.Current(), a.list[1]);
}

TEST(StagesAsset, UnlimitedExtensionOnTheLastOfThirty) {
    std::set<std::string> picked;
    // Each seed starts from a fresh catalogue, so every pick faces the same 30 entries. With 29
    // names to choose from, 400 rounds leave very little chance that an even pick misses one, and
    // fixed seeds make the generator give the same numbers on each run.
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        StagesAsset a = Catalogue(30);
        a.list[29]->isUnlocked = true;
        a.Current(a.list[29]);
        std::mt19937 random(seed);
        auto e = a.ExtendUnlimited(random);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(a.list.size(), 31u);
        EXPECT_EQ(a.list.back(), e);
        EXPECT_EQ(e->index, 30);
        EXPECT_EQ(e->level, 31);
        EXPECT_FALSE(e->isUnlocked);
        // The new entry takes both name and id from an earlier level, so ids are no longer unique
        // once the catalogue has been extended.
        EXPECT_EQ(e->id, e->name);
        ASSERT_TRUE(e->name);
        picked.insert(*e->name);
        // Found by the next win like any other entry.
        EXPECT_EQ(a.GetNext(29), e);
    }
    // The pick covers indices 0 to 29 but never repeats the level just played.
    EXPECT_EQ(picked.size(), 29u);
    EXPECT_FALSE(picked.contains("Level_30"));
    std::mt19937 random;
    // With no entries there is no level to repeat, so the result is null and not a made-up entry.
    EXPECT_EQ(Catalogue(0).ExtendUnlimited(random), nullptr);
}

TEST(StagesAsset, UnlimitedExtensionNeverRepeatsThePreviousLevel) {
    StagesAsset a = Catalogue(3);
    std::mt19937 random(7);
    // The list grows from 3 to 63 entries and fills with repeated names. Comparing names, not
    // indices, matters here: an older entry with another index can carry the same level as the
    // last one.
    for (int i = 0; i < 60; ++i) {
        a.Current(a.list.back());
        auto before = a.list.back()->name;
        auto e = a.ExtendUnlimited(random);
        ASSERT_NE(e, nullptr);
        EXPECT_NE(e->name, before) << "entry " << e->index;
    }
}

TEST(StagesAsset, MaintenanceOperations) {
    HeadlessWorld w;
    StagesAsset a = Catalogue(2);
    // The argument is the size to reach, not the number to add: two entries become four, not six.
    a.AddLevel(4);
    ASSERT_EQ(a.list.size(), 4u);
    EXPECT_EQ(a.list[3]->name, "Level_4");
    EXPECT_EQ(a.list[3]->level, 4);
    EXPECT_EQ(a.list[3]->index, 0) << "until UpdateIndex";
    a.UpdateIndex();
    EXPECT_EQ(a.list[3]->index, 3);

    // Both names reduce to the same id, since the apostrophe is dropped and the space becomes an
    // underscore.
    a.list[1]->name = "Tom's Diary";
    a.list[2]->name = "Toms Diary";
    a.UpdateIdByName();
    EXPECT_EQ(a.list[1]->id, "Toms_Diary");
    // Duplicates are checked as each id is set. Entry 1 gets Toms_Diary while entry 2 still has
    // its old id, so the clash appears only when entry 2 follows.
    EXPECT_EQ(w.Logged("1 Toms_Diary is Duplicated").size(), 0u) << "not yet, when it was set";
    EXPECT_EQ(w.Logged("2 Toms_Diary is Duplicated").size(), 1u);
    EXPECT_EQ(w.Logged("Update Id By Name").size(), 1u);

    // Index 5 is higher than those of the other entries, so sorting moves Level_1 from the front
    // to the end.
    a.list[0]->index = 5;
    a.OderByIndex();
    EXPECT_EQ(a.list[3]->name, "Level_1");
    // The log keeps earlier lines: one from UpdateIdByName plus two from this call make three.
    EXPECT_EQ(w.Logged("Toms_Diary is Duplicated").size(), 3u) << "both entries again";
    a.UpdateIndex();

    a.UpdateCost();
    EXPECT_EQ(w.Logged("UPDATE COST StageData").size(), 1u);
    // Prices come out as 0, 2, 4 and 6, and UpdateCost also resets the locks so that only the
    // first entry is open.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.list[i]->unlockPrice, 2 * i) << "1 + 0.5 rounds to the even 2";
        EXPECT_EQ(a.list[i]->isUnlocked, i == 0);
    }
    a.UnlockAll();
    EXPECT_EQ(a.unlockedList().size(), 4u);
    // UnlockAll works as a switch: called when all entries are open, it locks them again except
    // the first.
    a.UnlockAll();
    EXPECT_EQ(a.unlockedList().size(), 1u) << "all locked again but the first";

    a.UpdateData(2, "Level_9", "paper_rose");
    EXPECT_EQ(a.list[2]->name, "Level_9");
    // No entry matches 42, so the call is logged as failed and nothing is added.
    a.UpdateData(42, "x", "y");
    EXPECT_EQ(w.Logged("Update Failed Level 42").size(), 1u);

    // Four stars cover the prices 2 and 4 but not 6, which leaves entries 1 and 2. The first call
    // picks entry 1, and the second must then skip it and give entry 2.
    auto open = a.GetCanUnlock(UnlockType::Star, 4, false);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open, a.list[1]);
    EXPECT_EQ(a.GetCanUnlock(UnlockType::Star, 4, false), a.list[2]) << "not the last pick";
    EXPECT_EQ(a.GetCanUnlock(UnlockType::Gold, 100, true), nullptr);

    a.list[3]->successCount = 3;
    a.list[3]->isSelected = a.list[3]->isUnlocked = true;
    // This makes saveStep present but empty, so the check below tells removing it apart from
    // merely clearing its contents.
    a.list[3]->saveStep.emplace();
    a.ResetData();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.list[i]->index, i);
        EXPECT_EQ(a.list[i]->level, i + 1);
        EXPECT_EQ(a.list[i]->isUnlocked, i == 0);
        EXPECT_FALSE(a.list[i]->isSelected);
        EXPECT_EQ(a.list[i]->successCount, 0);
        EXPECT_FALSE(a.list[i]->saveStep);
    }
    // The remembered current entry is dropped as well, so it does not keep naming an entry whose
    // isSelected was just cleared.
    EXPECT_EQ(a.current.lock(), nullptr);
}

TEST(StagesAsset, ConvertToDataMatchesByIdAndAppendsTheRest) {
    StagesAsset a = Catalogue(2);
    StageData known = *a.list[1];
    // This index disagrees with the entry's place in the list; the id decides where the data goes,
    // and the numbering is redone afterwards.
    known.index = 0;
    known.level = 7;
    known.unlockPay = 3;
    known.isUnlocked = true;
    StageData unknown;
    unknown.name = unknown.id = "Level_New";
    a.ConvertToData(std::vector<StageData>{known, unknown});
    ASSERT_EQ(a.list.size(), 3u);
    EXPECT_EQ(a.list[1]->level, 7);
    EXPECT_EQ(a.list[1]->unlockPay, 3);
    EXPECT_TRUE(a.list[1]->isUnlocked);
    EXPECT_EQ(a.list[1]->index, 1) << "UpdateIndex renumbers";
    EXPECT_EQ(a.list[2]->id, "Level_New");
    EXPECT_EQ(a.list[2]->index, 2);

    // The SaveData overload also matches by id. Level_1 stays locked, so its payment alone must be
    // enough to keep it in itemSaveList(); Level_New has neither a payment nor an unlock and is
    // left out.
    SaveData paid;
    paid.id = "Level_1";
    paid.count = 5;
    paid.unlockPay = 2;
    a.ConvertToData(std::vector<SaveData>{paid});
    EXPECT_EQ(a.list[0]->count, 5);
    const auto kept = a.itemSaveList();
    ASSERT_EQ(kept.size(), 2u) << "Level_1 was paid for, Level_2 is unlocked";
    EXPECT_EQ(kept[0].id, "Level_1");
    EXPECT_EQ(kept[0].unlockPay, 2);
}

TEST(StagesAssetFile, ShippedCatalogueNamesLevelTemplates) {
    HeadlessWorld w;
    StagesAsset a = StagesAssetFile::LoadOrFallback();
    // The fallback logs an error, so an empty log shows that the shipped file itself was accepted.
    EXPECT_TRUE(w.logs().Lines().empty());
    ASSERT_GE(a.list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.list[i]->name, "Level_" + std::to_string(i + 1));
        EXPECT_EQ(a.list[i]->level, i + 1);
    }
    // Writing the catalogue out and parsing it again must give equal entries, which keeps ToText
    // and Parse in step.
    auto again = StagesAssetFile::Parse(StagesAssetFile::ToText(a));
    ASSERT_TRUE(again) << again.error();
    ASSERT_EQ(again.value().list.size(), a.list.size());
    for (std::size_t i = 0; i < a.list.size(); ++i) EXPECT_EQ(*again.value().list[i], *a.list[i]);
}

TEST(StagesAssetFile, BrokenCatalogueFallsBackToTheFirstLevel) {
    const std::string good = StagesAssetFile::ToText(StagesAssetFile::Fallback());
    struct Case {
        const char* what;
        std::string text;
        const char* why;
    };
    using nlohmann::json;
    // Parses the valid text anew for each case, so every edited catalogue has exactly one defect
    // and the logged reason can only refer to that one.
    auto edit = [&](auto change) -> std::string {
        json j = json::parse(good);
        change(j);
        return j.dump();
    };
    const Case cases[] = {
        {"not JSON", "{\"list\": [", "not valid JSON"},
        {"an array", "[]", "not a JSON object"},
        {"no list", edit([](json& j) { j.erase("list"); }), "no 'list'"},
        {"unknown key", edit([](json& j) { j["lsit"] = 1; }), "unknown key 'lsit'"},
        {"empty list", edit([](json& j) { j["list"] = json::array(); }), "list is empty"},
        {"entry without level", edit([](json& j) { j["list"][0].erase("level"); }),
         "list[0] has no 'level'"},
        {"index out of order", edit([](json& j) { j["list"][0]["index"] = 3; }),
         "list[0] has index 3"},
        {"nameless entry", edit([](json& j) { j["list"][0]["name"] = nullptr; }),
         "list[0] has no name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case starts with an empty log, which the check for exactly one line
        // depends on.
        HeadlessWorld w;
        const auto file = w.dataFolder() / "assets";
        std::filesystem::create_directories(file / "data");
        std::ofstream(file / "data" / "stages.json") << c.text;
        // Points the loader at this case's folder, where it looks for data/stages.json.
        engine::SetAssetRoot(file);
        StagesAsset a = StagesAssetFile::LoadOrFallback();
        ASSERT_EQ(a.list.size(), 1u);
        EXPECT_EQ(a.list[0]->name, "Level_1");
        EXPECT_EQ(a.list[0]->level, 1);
        ASSERT_EQ(w.logs().Lines().size(), 1u);
        EXPECT_EQ(w.logs().Count(engine::LogLevel::Error), 1);
        EXPECT_NE(w.logs().Lines()[0].text.find(c.why), std::string::npos)
            << w.logs().Lines()[0].text;
        EXPECT_NE(w.logs().Lines()[0].text.find("[Catalogue] cannot use data/stages.json"),
                  std::string::npos);
    }
    HeadlessWorld w;
    engine::SetAssetRoot(w.dataFolder());  // no catalogue at all
    EXPECT_EQ(StagesAssetFile::LoadOrFallback().list.size(), 1u);
    EXPECT_EQ(w.Logged("cannot read the file").size(), 1u);
    // Set the root back to the shipped assets, so that tests run later do not look in this test's
    // data folder.
    engine::SetAssetRoot(HeadlessWorld::SourcePath("assets"));
}

}  // namespace
}  // namespace game
