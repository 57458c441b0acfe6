// Every file the game reads at run time, damaged: each fault gives one log line naming the
// file and what was wrong, and the game carries on with a fallback or defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/data/Prefab.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataWriter.h"
#include "engine/io/Preferences.h"
#include "game/data/BuildSettings.h"
#include "game/data/StagesAssetFile.h"
#include "game/flow/ThumbnailManager.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/services/EventJournal.h"
#include "support/HeadlessWorld.h"
#include "support/JsonMutator.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// Reads the file under the asset root and checks that the game got a usable fallback.
using Loader = std::function<void(const fs::path& file)>;

// Keyed by the path under the asset root, the same text as Case::file, so a new case for another
// file needs an entry here too. The loaders for the data folder ask by relative path and depend on
// the asset root being set; the build settings and the preferences are given the full path.
const std::map<std::string, Loader>& Loaders() {
    static const std::map<std::string, Loader> loaders = {
        {"data/stages.json",
         [](const fs::path&) {
             auto asset = game::StagesAssetFile::LoadOrFallback("data/stages.json");
             // The fallback catalogue is not empty: it holds one entry, so there is still a level
             // to play.
             ASSERT_EQ(asset.list.size(), 1u);
             EXPECT_EQ(asset.list[0]->name, std::string(game::StagesAssetFile::kFallbackLevel));
         }},
        {"data/thumbnails.json",
         [](const fs::path&) {
             auto thumbs = game::ThumbnailManager::Load("data/thumbnails.json");
             // The list may be empty after a fault, but an entry that is kept must have a picture
             // path.
             for (auto& t : thumbs.thumbnailsLevel) EXPECT_FALSE(t.picture.path.empty());
         }},
        {"data/addresses.json",
         [](const fs::path&) {
             // The address table belongs to the global store, so what is loaded here outlasts the
             // case and the test has to put the shipped table back.
             auto& store = engine::AssetStore::Global();
             store.LoadAddressTable("data/addresses.json");
             // Both damaged tables mention Level_2, one with a number for its path and one as a
             // plain array; neither may leave it registered.
             EXPECT_FALSE(store.Knows("Level_2"));
         }},
        {"settings/build.json",
         [](const fs::path& file) {
             auto s = game::BuildSettings::Load(file);
             EXPECT_EQ(s.version, "0.0.0");
         }},
        {"prefs.json",
         [](const fs::path& file) {
             // A setting with a damaged value counts as not set, so a reader of it gets its own
             // default.
             engine::Preferences prefs(file);
             EXPECT_FALSE(prefs.HasKey("volume"));
         }},
    };
    return loaders;
}

}  // namespace

TEST(DamagedFiles, EachLoaderNamesTheFaultOnceAndFallsBack) {
    // `expected` is the part of the log line that tells what was wrong; the file's name is checked
    // apart from it.
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // Several numbers sit just past a range: 2147483648 is one more than the largest 32-bit signed
    // integer, 4294967296 would become 0 if cut to 32 bits, and 18446744073709551615 fits only an
    // unsigned 64-bit integer. 1e300 is a valid double but too large for a float. The list entry
    // with the bad level also lacks successCount, yet the level is what must be reported.
    const Case cases[] = {
        {"data/stages.json", R"({"unlockStarBase": 1})", "no 'unlockStarScale'"},
        {"data/stages.json",
         R"({"unlockStarBase": "1", "unlockStarScale": 1, "associatedSheetId": "",
             "associatedWorksheet": "", "list": []})",
         "unlockStarBase is not a 32-bit integer"},
        {"data/stages.json",
         R"({"unlockStarBase": 1e300, "unlockStarScale": 1, "associatedSheetId": "",
             "associatedWorksheet": "", "list": []})",
         "unlockStarBase is not a 32-bit integer"},
        {"data/stages.json",
         R"({"unlockStarBase": 1, "unlockStarScale": 1, "associatedSheetId": "",
             "associatedWorksheet": "", "list": [{"level": 5}]})",
         "list[0] has no 'successCount'"},
        {"data/stages.json",
         R"({"unlockStarBase": 1, "unlockStarScale": 1, "associatedSheetId": "",
             "associatedWorksheet": "", "list": [{"level": 18446744073709551615}]})",
         "list[0].level is not a 32-bit integer"},
        {"data/thumbnails.json", R"({"thumbnailsLevel": [{"name": 5, "picture": "a.svg"}]})",
         "thumbnailsLevel[0].name is not text"},
        {"data/thumbnails.json", R"({"thumbnailsLevel": [{"name": "Level_1"}]})",
         "thumbnailsLevel[0].picture is not text"},
        {"data/thumbnails.json", R"({"thumbnailsLevel": {"name": "Level_1"}})",
         "could not be read"},
        {"data/addresses.json", R"({"Level_2": 2})", "address 'Level_2' is not a file path"},
        {"data/addresses.json", R"(["levels/Level_2.json"])", "could not be read"},
        {"settings/build.json", R"({"version": 3})", "field(s) version of the wrong type"},
        {"settings/build.json", R"({"version": 1, "bundleVersion": 4294967296})",
         "field(s) version, bundleVersion of the wrong type"},
        {"prefs.json", R"({"volume": {"f": 1e300}})", "the setting 'volume' is damaged"},
        {"prefs.json", R"({"volume": {"i": 2147483648}})", "the setting 'volume' is damaged"},
        {"prefs.json", R"({"volume": {"s": 5}})", "the setting 'volume' is damaged"},
        {"prefs.json", R"({"volume": 0.5})", "the setting 'volume' is damaged"},
    };
    HeadlessWorld w;
    const fs::path root = w.dataFolder() / "assets";
    // Relative paths now resolve inside the data folder, so the damaged files never touch the
    // shipped ones. The root is shared by the whole process and is set back after the loop.
    engine::SetAssetRoot(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        const fs::path file = root / c.file;
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(engine::WriteFileAtomically(file, c.text));
        // Cleared after the file is written and just before the load, so that the count below
        // covers this case alone.
        w.logs().Clear();
        Loaders().at(c.file)(file);
        const auto lines = w.logs().Containing(c.expected);
        // Exactly one: a missing line hides the fault and a second one repeats it. On failure the
        // first logged line is shown, if there is one.
        ASSERT_EQ(lines.size(), 1u) << (w.logs().Lines().empty() ? "" : w.logs().Lines()[0].text);
        EXPECT_GE(lines[0].level, LogLevel::Warning);
        // Only the file name is looked for, so the message may give the path in full or relative
        // to the root.
        EXPECT_NE(lines[0].text.find(fs::path(c.file).filename().string()), std::string::npos)
            << lines[0].text;
    }
    // The root goes back first, because the address table on the next line is found through it.
    engine::SetAssetRoot(HeadlessWorld::SourcePath("assets"));
    engine::AssetStore::Global().LoadAddressTable("data/addresses.json");
}

// Shipped scenes and levels with random faults: each copy loads or is refused with one
// error line; none throws or aborts.
TEST(DamagedFiles, MutatedScenesAndLevelsNeverAbort) {
    HeadlessWorld w;
    // One mutator serves all files and rounds, so it is not started again for each file.
    JsonMutator mutator(20261223);
    int refused = 0, total = 0;
    for (const char* name : {"scenes/main.json", "scenes/ui_panels.json", "scenes/gallery.json",
                             "levels/Level_1.json", "levels/Level_2.json", "levels/Level_3.json"}) {
        auto text = engine::ReadWholeFile(HeadlessWorld::SourcePath("assets") / name);
        ASSERT_TRUE(text) << name;
        // Each round damages this untouched copy, so a result holds the faults of one Mutate call
        // and they do not pile up.
        const engine::Json shipped = engine::Json::parse(*text);
        // `total` is counted in the loop header so that the continue below, for copies that load,
        // does not skip it.
        for (int i = 0; i < 150; ++i, ++total) {
            std::string what;
            const engine::Json damaged = mutator.Mutate(shipped, what);
            SCOPED_TRACE(std::string(name) + ": " + what);
            w.logs().Clear();
            std::shared_ptr<engine::GameObject> root;
            ASSERT_NO_THROW(root = engine::ParsePrefab(damaged, name));
            if (root) continue;
            ++refused;
            // A null root means the copy was refused, and that must come with exactly one error.
            // The check after it reads the first line of the log, so nothing may be logged ahead
            // of the error.
            ASSERT_EQ(w.logs().Count(LogLevel::Error), 1);
            EXPECT_NE(w.logs().Lines()[0].text.find(std::string("[Prefab] ") + name + ": object '"),
                      std::string::npos)
                << w.logs().Lines()[0].text;
        }
    }
    // With six files of 150 rounds the total is 900, so more than 225 copies must be refused.
    // Without this the test would pass even if the mutator changed nothing that matters.
    EXPECT_GT(refused, total / 4) << "the faults reach the loader's checks";
}

// The catalogue goes through the save's strict reader; damaged copies never throw either.
TEST(DamagedFiles, MutatedCatalogueNeverAborts) {
    auto text = engine::ReadWholeFile(HeadlessWorld::SourcePath("assets/data/stages.json"));
    ASSERT_TRUE(text);
    const engine::Json shipped = engine::Json::parse(*text);
    JsonMutator mutator(7);
    for (int i = 0; i < 300; ++i) {
        std::string what;
        // Turned back into text, because Parse takes the file's contents. The damage is therefore
        // in the values and the structure, while the JSON itself stays well formed.
        const std::string damaged = mutator.Mutate(shipped, what).dump();
        SCOPED_TRACE(what);
        // The result is not looked at: a catalogue and an error are both good answers, an
        // exception is not.
        EXPECT_NO_THROW(game::StagesAssetFile::Parse(damaged));
    }
}

// The data folder's own files, damaged: each loads what is usable and goes on, none throws
// or aborts, and nothing is read through a wrong type.
TEST(DamagedFiles, MutatedDataFolderFilesNeverAbort) {
    HeadlessWorld w;
    const fs::path folder = w.dataFolder();
    // One reminder still to come and one already delivered, so that faults can fall on either
    // kind.
    const engine::Json reminders = engine::Json::parse(R"([
        {"id": 10001, "title": "Pagecraft", "text": "A new page", "fireTime": 1767000000,
         "channel": "LocalPush", "delivered": false},
        {"id": 10002, "title": "", "text": "x", "fireTime": 1767100000, "channel": "LocalPush",
         "delivered": true}])");
    // A preference is stored under a letter for its type, i, s or f, and the sample has one of
    // each.
    const engine::Json prefs = engine::Json::parse(
        R"({"Sound": {"i": 1}, "CurrentLanguage": {"s": "French"}, "volume": {"f": 0.5}})");
    const engine::Json tuning =
        engine::Json::parse(R"({"time_show_ad": "30", "is_show_aoa": "1", "rating_config": "0"})");
    const engine::Json event = engine::Json::parse(
        R"({"id": "a1", "name": "level_start", "params": {"level": "3"}, "time": 1767000000})");
    JsonMutator mutator(2026);
    for (int i = 0; i < 150; ++i) {
        std::string what;
        const auto write = [&](const char* name, const std::string& text) {
            engine::DataWriter::Global().Flush();  // what the last load wrote goes first
            const fs::path file = folder / name;
            // Takes away the copy that an earlier round may have set aside, so each round starts
            // without one.
            fs::remove(file.string() + ".bad");
            // EXPECT and not ASSERT, since this lambda returns a value and ASSERT can only leave a
            // function that returns nothing.
            EXPECT_TRUE(engine::WriteFileAtomically(file, text)) << name;
            return file;
        };
        const fs::path r = write("reminders.json", mutator.Mutate(reminders, what).dump());
        // The object lives for this one statement, so loading, the question and the clean-up all
        // fall under the check for exceptions.
        EXPECT_NO_THROW(platform::DesktopNotifications(r, nullptr).Status(10001)) << what;
        const fs::path p = write("prefs.json", mutator.Mutate(prefs, what).dump());
        EXPECT_NO_THROW(engine::Preferences(p).GetString("CurrentLanguage")) << what;
        const fs::path t = write("remote_config.json", mutator.Mutate(tuning, what).dump());
        EXPECT_NO_THROW(platform::DesktopRemoteConfig("", t).GetString("time_show_ad")) << what;
        // The first line is always good and only the second is damaged, so a fault in one event
        // must not cost the other.
        std::string lines = event.dump() + "\n" + mutator.Mutate(event, what).dump() + "\n";
        const fs::path q = write("analytics.queue", lines);
        platform::EventJournal journal(q, 100);
        // Some damage still leaves a usable event, so either count may hold the second line; the
        // sum shows that no line vanishes uncounted.
        EXPECT_EQ(journal.Size() + journal.DroppedOnLoad(), 2u) << what;
    }
}
