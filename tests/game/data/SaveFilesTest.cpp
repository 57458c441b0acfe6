/*
 * Exercises writing, JSON saving and deleting against a real data folder that HeadlessWorld
 * supplies. Each test acts through SaveFiles, then checks the result on disk and the lines left in
 * the world's log. Failures surface differently by call: Save reports a FileStatus to its
 * callback, SaveItemJson throws, and Delete only logs.
 */
#include "game/data/SaveFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "support/HeadlessWorld.h"

using namespace game;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

struct PageRecord {
    std::string name;
    int count = 0;
};
// Only written here.
void to_json(nlohmann::json& j, const PageRecord& r) {
    j = {{"name", r.name}, {"count", r.count}};
}

using Bytes = std::vector<std::uint8_t>;

}  // namespace

TEST(SaveFiles, SaveMakesTheFolderAndReportsEachOutcomeOnce) {
    HeadlessWorld w;
    // Zero bytes, 255 and a newline would come back changed or cut short if the data were handled
    // as text anywhere on the way.
    const Bytes bytes = {0, 1, 2, 255, '\n', 0};
    std::vector<FileStatus> reports;
    auto report = [&](FileStatus s) { reports.push_back(s); };

    // The test creates neither pages nor 2024 itself, so the write succeeds only if Save makes the
    // missing folders.
    const std::string path = (w.dataFolder() / "pages/2024/page.bin").string();
    SaveFiles::Save(report, path, bytes);
    ASSERT_EQ(reports, std::vector{FileStatus::Success});
    auto written = HeadlessWorld::OnDisk(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(Bytes(written->begin(), written->end()), bytes);
    std::string shown = path;
    // The log shows the path with backslashes, so the expected text is converted before the
    // search.
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_EQ(w.logs().Containing("Saved Data to: " + shown, LogLevel::Info).size(), 1u);

    // Replaces the old file; a file where a folder should be is an output failure.
    reports.clear();
    SaveFiles::Save(report, path, Bytes{7});
    EXPECT_EQ(HeadlessWorld::OnDisk(path), std::string(1, '\7'));
    // page.bin is a regular file by now, so no folder can be made at that path; this gives
    // NotFound, while the empty path gives Fail.
    const std::string blocked = path + "/inside.bin";
    SaveFiles::Save(report, blocked, bytes);
    SaveFiles::Save(report, "", bytes);
    EXPECT_EQ(reports, (std::vector{FileStatus::Success, FileStatus::NotFound, FileStatus::Fail}));
    std::string blockedShown = blocked;
    std::replace(blockedShown.begin(), blockedShown.end(), '/', '\\');
    EXPECT_EQ(
        w.logs().Containing("Failed To Save Data to: " + blockedShown, LogLevel::Warning).size(),
        1u);
    EXPECT_EQ(w.logs().Containing("Error: the path is empty", LogLevel::Warning).size(), 1u);
    // Two failed saves leave two "Error: " lines, one each.
    EXPECT_EQ(w.logs().Containing("Error: ", LogLevel::Warning).size(), 2u);

    SaveFiles::Save(nullptr, path, bytes);  // no callback: nothing to report
}

TEST(SaveFiles, SaveItemJsonWritesIndentedJsonAndThrowsOnFailure) {
    HeadlessWorld w;
    const std::string path = (w.dataFolder() / "items/page.json").string();
    SaveFiles::SaveItemJson(PageRecord{"paper", 3}, path);
    // nlohmann::json keeps object keys sorted, so count comes before name although to_json lists
    // name first.
    EXPECT_EQ(HeadlessWorld::OnDisk(path), "{\n    \"count\": 3,\n    \"name\": \"paper\"\n}");
    EXPECT_EQ(w.logs().Containing("File created: " + path, LogLevel::Info).size(), 1u);
    EXPECT_THROW(SaveFiles::SaveItemJson(PageRecord{}, ""), std::invalid_argument);
    EXPECT_THROW(SaveFiles::SaveItemJson(PageRecord{}, path + "/under.json"), std::runtime_error);
}

TEST(SaveFiles, DeleteRemovesOnlyAFileThatExists) {
    HeadlessWorld w;
    const fs::path file = w.dataFolder() / "old.gd";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Delete runs.
    std::ofstream(file) << "x";
    SaveFiles::Delete(file.string());
    EXPECT_FALSE(fs::exists(file));
    SaveFiles::Delete(file.string());  // gone already: nothing to do
    EXPECT_EQ(w.logs().Count(LogLevel::Error), 0);

    const fs::path folder = w.dataFolder() / "keep";
    fs::create_directories(folder);
    SaveFiles::Delete(folder.string());
    SaveFiles::Delete("");
    EXPECT_TRUE(fs::exists(folder));
    // The folder and the empty path log one error each, unlike the file that was already gone.
    EXPECT_EQ(w.logs().Containing("[WWWWHeper] + Delete: ", LogLevel::Error).size(), 2u);
}
