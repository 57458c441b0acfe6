#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/AtomicFile.h"
#include "game/data/StagesAssetFile.h"
#include "support/HeadlessWorld.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quoted;
using testing_support::RunCommand;

// Runs catalogtool with its error output dropped into `dir`.
testing_support::CommandResult Tool(const fs::path& dir, const std::string& args) {
    return RunCommand(Quoted(PAGECRAFT_CATALOGTOOL) + " " + args + " 2> " +
                      Quoted((dir / "stderr").string()));
}

TEST(CatalogTool, EditsTheCatalogueFileAndRefusesBrokenOnes) {
    HeadlessWorld w;
    const fs::path dir = w.dataFolder();
    const fs::path file = dir / "stages.json";
    fs::copy_file(HeadlessWorld::SourcePath("assets/data/stages.json"), file);
    const std::string f = Quoted(file.string());

    EXPECT_EQ(Tool(dir, "add-levels " + f + " 9").exitCode, 0);
    EXPECT_EQ(Tool(dir, "update " + f + " 4 \"Tom's Diary\" paper_rose").exitCode, 0);
    EXPECT_EQ(Tool(dir, "ids " + f).exitCode, 0);
    auto check = Tool(dir, "check " + f);
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_NE(check.out.find("4 level 5 Tom's Diary locked"), std::string::npos) << check.out;
    auto asset = game::StagesAssetFile::Read(file);
    ASSERT_TRUE(asset) << asset.error();
    ASSERT_EQ(asset.value().list.size(), 9u);
    EXPECT_EQ(asset.value().list[4]->id, "Toms_Diary");
    EXPECT_EQ(asset.value().list[4]->index, 4);

    // Reset: the catalogue as shipped, the save and preferences gone.
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "GameData.gd") << "old";
    asset.value().list[3]->isUnlocked = true;
    ASSERT_TRUE(game::StagesAssetFile::Write(asset.value(), file));
    EXPECT_EQ(Tool(dir, "reset-data " + f + " " + Quoted(data.string())).exitCode, 0);
    EXPECT_FALSE(fs::exists(data / "GameData.gd"));
    EXPECT_FALSE(game::StagesAssetFile::Read(file).value().list[3]->isUnlocked);

    std::ofstream(dir / "broken.json") << "{";
    const std::string before = *engine::ReadWholeFile(dir / "broken.json");
    EXPECT_EQ(Tool(dir, "ids " + Quoted((dir / "broken.json").string())).exitCode, 1);
    EXPECT_EQ(*engine::ReadWholeFile(dir / "broken.json"), before) << "left as it was";
    EXPECT_NE(engine::ReadWholeFile(dir / "stderr")->find("not valid JSON"), std::string::npos);
    EXPECT_EQ(Tool(dir, "frobnicate " + f).exitCode, 2);
    EXPECT_EQ(Tool(dir, "add-levels " + f + " many").exitCode, 2);
}

}  // namespace
