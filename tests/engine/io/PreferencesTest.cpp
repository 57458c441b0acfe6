/*
 * Checks that the preference store hands typed values to a second instance opened on the same
 * path, that a file it can't read is moved aside with a warning, and that a failed atomic write
 * leaves the old contents alone. Saves go through the global DataWriter, so the tests flush it
 * before they replace or remove files themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataWriter.h"
#include "engine/io/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    // Seed plus test name gives each test a folder of its own within a run.
    fs::path path =
        fs::temp_directory_path() /
        ("pagecraft_prefs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() {
        DataWriter::Global().Flush();  // nothing lands in the folder after it is gone
        // The error_code overload reports failure through ec instead of throwing; a throw out of a
        // destructor would end the whole run.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
}  // namespace

TEST(Preferences, TypedValuesSurviveAReload) {
    TempDir dir;
    auto file = dir.path / "prefs.json";
    {
        Preferences p(file);
        p.SetInt("Sound", 0);
        p.SetFloat("volume", 0.25f);
        p.SetString("CurrentLanguage", "Tiếng Việt");
        p.Save();
        EXPECT_FALSE(p.Dirty());
    }
    Preferences p(file);
    // The fallback 1 differs from the stored 0, so a lost key can't pass as a kept one.
    EXPECT_EQ(p.GetInt("Sound", 1), 0);
    EXPECT_FLOAT_EQ(p.GetFloat("volume"), 0.25f);
    EXPECT_EQ(p.GetString("CurrentLanguage"), "Tiếng Việt");
    EXPECT_EQ(p.GetInt("CurrentLanguage", 7), 7) << "another type reads as the default";
    EXPECT_TRUE(p.HasKey("Sound"));
    p.DeleteKey("Sound");
    EXPECT_FALSE(p.HasKey("Sound"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("volume"));
    p.Save();
    EXPECT_FALSE(Preferences(file).HasKey("CurrentLanguage"));
}

TEST(Preferences, UnreadableFileIsKeptAsideAndAFreshStoreUsed) {
    TempDir dir;
    auto file = dir.path / "prefs.json";
    // Not JSON at all, an object with an array where a plain value belongs, and an array as the
    // root.
    for (const char* broken : {"{ not json", R"({"rate": 5})", "[1, 2]"}) {
        std::ofstream(file) << broken;
        LogCapture logs;
        Preferences p(file);
        EXPECT_FALSE(p.HasKey("rate")) << broken;
        EXPECT_EQ(logs.Containing("prefs.json could not be read", LogLevel::Warning).size(), 1u);
        EXPECT_EQ(ReadWholeFile(dir.path / "prefs.json.bad").value_or(""), broken);
        EXPECT_FALSE(fs::exists(file));
        p.SetInt("rate", 1);
        p.Save();
        EXPECT_EQ(Preferences(file).GetInt("rate"), 1);
        DataWriter::Global().Flush();  // before the next broken file goes in behind its back
    }
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    auto file = dir.path / "save.gd";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    // A folder squatting on the temporary name makes the write fail before any rename.
    fs::create_directory(dir.path / "save.gd.tmp");
    LogCapture logs;
    EXPECT_FALSE(WriteFileAtomically(file, "new"));
    EXPECT_EQ(ReadWholeFile(file).value_or(""), "old");
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}
