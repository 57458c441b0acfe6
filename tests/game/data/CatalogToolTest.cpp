/*
 * Runs the catalogue tool as a command on files in the test's own data folder and judges it by its
 * exit code, its output and its error text. The first test takes one catalogue file through a
 * chain of commands, each working on what the one before left. The second works from a table: each
 * case copies the shipped assets, breaks one thing in the copy, runs the check and looks for the
 * fault line it expects. FindComponent and EditStep reach the component to break inside a level's
 * tree.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/io/AtomicFile.h"
#include "game/data/StagesAssetFile.h"
#include "support/AssetsCopy.h"
#include "support/HeadlessWorld.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quoted;
using testing_support::RunCommand;

// Runs catalogtool with its error output dropped into `dir`.
testing_support::CommandResult Tool(const fs::path& dir, const std::string& args) {
    // Each run in the same folder overwrites the file named stderr, so a test must read it before
    // it calls Tool again.
    return RunCommand(Quoted(PAGECRAFT_CATALOGTOOL) + " " + args + " 2> " +
                      Quoted((dir / "stderr").string()));
}

TEST(CatalogTool, EditsTheCatalogueFileAndRefusesBrokenOnes) {
    HeadlessWorld w;
    const fs::path dir = w.dataFolder();
    const fs::path file = dir / "stages.json";
    fs::copy_file(HeadlessWorld::SourcePath("assets/data/stages.json"), file);
    const std::string f = Quoted(file.string());

    // The number is the total wanted, not how many to add: the list holds 33 entries afterwards.
    EXPECT_EQ(Tool(dir, "add-levels " + f + " 33").exitCode, 0);
    // The entry is named by its index from zero, so 4 is level 5. The inner quotes keep the title
    // one argument despite its space and apostrophe.
    EXPECT_EQ(Tool(dir, "update " + f + " 4 \"Tom's Diary\" paper_rose").exitCode, 0);
    EXPECT_EQ(Tool(dir, "ids " + f).exitCode, 0);
    auto check = Tool(dir, "check " + f);
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_NE(check.out.find("4 level 5 Tom's Diary locked"), std::string::npos) << check.out;
    auto asset = game::StagesAssetFile::Read(file);
    ASSERT_TRUE(asset) << asset.error();
    ASSERT_EQ(asset.value().list.size(), 33u);
    // The id is made from the title: the apostrophe is dropped and the space becomes an
    // underscore.
    EXPECT_EQ(asset.value().list[4]->id, "Toms_Diary");
    EXPECT_EQ(asset.value().list[4]->index, 4);

    // Reset: the catalogue as shipped, the save and preferences gone.
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "GameData.gd") << "old";
    // Level 4 is unlocked in the file first, so that the reset has a change to undo there as well
    // as a save to delete.
    asset.value().list[3]->isUnlocked = true;
    ASSERT_TRUE(game::StagesAssetFile::Write(asset.value(), file));
    EXPECT_EQ(Tool(dir, "reset-data " + f + " " + Quoted(data.string())).exitCode, 0);
    EXPECT_FALSE(fs::exists(data / "GameData.gd"));
    EXPECT_FALSE(game::StagesAssetFile::Read(file).value().list[3]->isUnlocked);

    std::ofstream(dir / "broken.json") << "{";
    // Kept for comparison: a command that cannot read the catalogue must not write over it.
    const std::string before = *engine::ReadWholeFile(dir / "broken.json");
    EXPECT_EQ(Tool(dir, "ids " + Quoted((dir / "broken.json").string())).exitCode, 1);
    EXPECT_EQ(*engine::ReadWholeFile(dir / "broken.json"), before) << "left as it was";
    // Read before the next command runs, since that one replaces the error output.
    EXPECT_NE(engine::ReadWholeFile(dir / "stderr")->find("not valid JSON"), std::string::npos);
    // Exit code 2 stands for a wrong command line, here an unknown command and a count that is not
    // a number; 1 is for a file that fails.
    EXPECT_EQ(Tool(dir, "frobnicate " + f).exitCode, 2);
    EXPECT_EQ(Tool(dir, "add-levels " + f + " many").exitCode, 2);
}

}  // namespace

namespace {

using engine::Json;
using testing_support::AssetsCopy;

// The first component of `type` in a prefab tree, depth first.
Json* FindComponent(Json& node, const std::string& type) {
    // The lists are asked for with contains first, because operator[] on a changeable Json would
    // add the missing key to the tree. The pointer returned leads into the tree itself, so an edit
    // through it changes the tree, and it is null when no node has the type.
    if (node.contains("components"))
        for (auto& c : node["components"])
            if (c.value("type", "") == type) return &c;
    if (node.contains("children"))
        for (auto& child : node["children"])
            if (Json* found = FindComponent(child, type)) return found;
    return nullptr;
}

// One row of the table: `what` names the case in failure messages, `breakIt` damages a fresh copy,
// and `expected` is a part of the error output that must appear.
struct BrokenCopy {
    const char* what;
    std::function<void(AssetsCopy&)> breakIt;
    const char* expected;  // the fault line names file and field
};

// Edits the first component of `type` in a level file.
std::function<void(AssetsCopy&)> EditStep(const std::string& level, const std::string& type,
                                          std::function<void(Json&)> edit) {
    // The outer lambda captures by value because it runs long after EditStep has returned. The
    // inner one may capture by reference, as it is used only during the Edit call. Its ASSERT
    // leaves just that lambda when the type is not found, so a null step is never passed to
    // `edit`.
    return [=](AssetsCopy& a) {
        a.Edit("levels/" + level + ".json", [&](Json& tree) {
            Json* step = FindComponent(tree, type);
            ASSERT_NE(step, nullptr) << level << " " << type;
            edit(*step);
        });
    };
}

}  // namespace

TEST(CatalogTool, ChecksTheShippedLevelsAndNamesEveryFaultOfABrokenCopy) {
    HeadlessWorld w;
    const fs::path shipped = HeadlessWorld::SourcePath("assets");
    // The shipped assets must pass first; otherwise a failing copy would say nothing about the
    // fault put into it.
    auto sound = Tool(w.dataFolder(), "check " + Quoted(shipped.string()));
    EXPECT_EQ(sound.exitCode, 0) << *engine::ReadWholeFile(w.dataFolder() / "stderr");

    const std::vector<BrokenCopy> cases = {
        {"no choices",
         EditStep("Level_2", "DoingStep", [](Json& s) { s["itemInfos"] = Json::array(); }),
         "levels/Level_2.json: Steps/Cover.itemInfos: 0 choices"},
        {"five choices",
         EditStep("Level_2", "DoingStep",
                  [](Json& s) {
                      // The step ships with three choices, so two more copies of the first make
                      // the five that the message counts.
                      for (int i = 0; i < 2; ++i) s["itemInfos"].push_back(s["itemInfos"][0]);
                  }),
         "Cover.itemInfos: 5 choices"},
        {"two locked",
         EditStep("Level_1", "DoingStep",
                  [](Json& s) {
                      // Locks all three choices of the step, which is the count the message gives.
                      for (auto& info : s["itemInfos"]) info["isFree"] = false;
                  }),
         "levels/Level_1.json: Steps/Cover.itemInfos: 3 locked choices"},
        {"null choice",
         EditStep("Level_3", "DoingStep", [](Json& s) { s["itemInfos"][1] = nullptr; }),
         "levels/Level_3.json: Steps/Cover.itemInfos[1]: missing"},
        {"null step", EditStep("Level_4", "Level", [](Json& l) { l["stepDatas"][2] = nullptr; }),
         "levels/Level_4.json: Level.stepDatas[2]: missing"},
        {"short sticker list",
         EditStep("Level_6", "DoingStepPeel", [](Json& s) { s["listSticker"].erase(0); }),
         "levels/Level_6.json: Steps/Peel.listSticker:"},
        {"short tape rolls",
         EditStep("Level_4", "DoingStepTape", [](Json& s) { s["tapeRollList"].erase(0); }),
         ".tapeRollList:"},
        {"seal skins",
         EditStep("Level_5", "DoingStepSeals", [](Json& s) { s["skin"].push_back("x"); }),
         ".skin:"},
        {"unknown step kind",
         EditStep("Level_7", "DoingStep", [](Json& s) { s["step"] = "JUGGLE"; }),
         "levels/Level_7.json: : the template does not load"},
        {"path out of the assets",
         EditStep("Level_1", "DoingStep",
                  [](Json& s) { s["itemInfos"][0]["spr"] = "../../etc/cover.svg"; }),
         "levels/Level_1.json: children[2].children[0].components[0].itemInfos[0].spr: "
         "'../../etc/cover.svg' is not a file inside the assets"},
        {"missing picture", [](AssetsCopy& a) { a.Remove("art/covers/rose.svg"); },
         "'art/covers/rose.svg' is not a file inside the assets"},
        {"missing thumbnail",
         [](AssetsCopy& a) {
             a.Edit("data/thumbnails.json",
                    [](Json& t) { t["thumbnailsLevel"][0]["picture"] = "art/thumbs/none.svg"; });
         },
         "data/thumbnails.json: thumbnailsLevel[0].picture: 'art/thumbs/none.svg'"},
        {"no Level_1",
         [](AssetsCopy& a) {
             // Renaming the first entry leaves the catalogue without any Level_1.
             a.Edit("data/stages.json", [](Json& c) { c["list"][0]["name"] = "Level_0"; });
         },
         "data/stages.json: list: no entry named Level_1"},
        {"entry without a template",
         [](AssetsCopy& a) { a.Edit("data/addresses.json", [](Json& t) { t.erase("Level_3"); }); },
         "data/stages.json: list[2].name: 'Level_3' has no template"},
        {"template without a level",
         EditStep("Level_2", "Level",
                  [](Json& l) {
                      // Replaces the whole component, so the file still holds a readable tree but
                      // nothing of type Level.
                      l = Json{{"type", "SortingGroup"}};
                  }),
         "levels/Level_2.json: : the template carries no Level"},
        {"the same page twice",
         [](AssetsCopy& a) {
             // Two addresses now lead to one file, which is why the message names Level_3.json on
             // both sides.
             a.Edit("data/addresses.json", [](Json& t) { t["Level_5"] = "levels/Level_3.json"; });
         },
         "levels/Level_3.json: : the same page as levels/Level_3.json"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A folder for each case, copy0, copy1 and so on, keeps one case's damage and error output
        // away from the next.
        const fs::path dir = w.dataFolder() / fmt::format("copy{}", n++);
        AssetsCopy copy(shipped, dir / "assets");
        c.breakIt(copy);
        auto result = Tool(dir, "check " + Quoted(copy.root().string()));
        // With no error file the text is empty, and the search below fails with the case's name
        // instead of reading an empty optional.
        const std::string errors = engine::ReadWholeFile(dir / "stderr").value_or("");
        EXPECT_EQ(result.exitCode, 1) << c.what;
        // Searched as a part of the output, so further fault lines caused by the same damage do
        // not matter.
        EXPECT_NE(errors.find(c.expected), std::string::npos) << c.what << "\n" << errors;
    }
}
