/*
 * Runs the whole app through app::Run with options set in code, and judges it by its return code,
 * the captured log and the files left on disk. The fixture names its folder after the process id
 * and removes it before and after each test, so a file left by a broken run cannot satisfy a
 * check.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "engine/core/Log.h"
#include "platform/sdl/SdlPtr.h"

namespace {

namespace fs = std::filesystem;

// A run writes its save and preferences into a folder of its own, never the player's.
class AppRun : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() / ("pagecraft_app_run_test_" + std::to_string(::getpid()));
    app::Options o;

    void SetUp() override {
        fs::remove_all(dir);
        o.dataDir = (dir / "data").string();
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(AppRun, HeadlessRunWritesTheLastFrame) {
    o.headless = true;
    o.frames = 3;
    o.fixedDt = 1.f / 60;
    o.screenshot = (dir / "a.png").string();
    o.screenshotDir = (dir / "shots").string();
    engine::LogCapture log;
    ASSERT_EQ(app::Run(o), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Both ways to ask for pictures are checked, the single file and the numbered folder, where
    // the third of three frames carries the number 3.
    for (const fs::path& p : {dir / "a.png", dir / "shots" / "frame_000003.png"}) {
        platform::SurfacePtr shot(IMG_Load(p.string().c_str()));
        ASSERT_TRUE(shot) << p;
        EXPECT_EQ(shot->w, 540);
        EXPECT_EQ(shot->h, 960);
    }
    EXPECT_TRUE(fs::exists(dir / "data" / "GameData.gd"));
}

TEST_F(AppRun, UnwritableScreenshotFailsTheRun) {
    o.headless = true;
    o.frames = 1;
    // No folder can be made under /proc, not even by root, so saving fails for whoever runs the
    // test.
    o.screenshot = "/proc/pagecraft/cannot/a.png";
    engine::LogCapture log;
    EXPECT_EQ(app::Run(o), 1);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
