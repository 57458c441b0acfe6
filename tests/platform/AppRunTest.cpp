#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "app/App.h"
#include "engine/core/Log.h"
#include "platform/sdl/SdlPtr.h"

namespace {

namespace fs = std::filesystem;

TEST(AppRun, HeadlessRunWritesTheLastFrame) {
    fs::path dir = fs::temp_directory_path() / "pagecraft_app_run_test";
    fs::remove_all(dir);
    app::Options o;
    o.headless = true;
    o.frames = 3;
    o.fixedDt = 1.f / 60;
    o.screenshot = (dir / "a.png").string();
    o.screenshotDir = (dir / "shots").string();
    engine::LogCapture log;
    ASSERT_EQ(app::Run(o), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    for (const fs::path& p : {dir / "a.png", dir / "shots" / "frame_000003.png"}) {
        platform::SurfacePtr shot(IMG_Load(p.string().c_str()));
        ASSERT_TRUE(shot) << p;
        EXPECT_EQ(shot->w, 540);
        EXPECT_EQ(shot->h, 960);
    }
    fs::remove_all(dir);
}

TEST(AppRun, UnwritableScreenshotFailsTheRun) {
    app::Options o;
    o.headless = true;
    o.frames = 1;
    o.screenshot = "/proc/pagecraft/cannot/a.png";
    engine::LogCapture log;
    EXPECT_EQ(app::Run(o), 1);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
