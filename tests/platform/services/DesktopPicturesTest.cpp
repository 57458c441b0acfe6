#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/DesktopPictures.h"
#include "support/HeadlessWorld.h"

using platform::DesktopPictures;
namespace fs = std::filesystem;

TEST(DesktopPictures, ThePicturesFolderFallsBackToHomeThenToTheDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/media/photos", "/home/ana", "/media/photos/Pagecraft"},
        {nullptr, "/home/ana", "/home/ana/Pictures/Pagecraft"},
        {"", "/home/ana", "/home/ana/Pictures/Pagecraft"},
        {"photos", "/home/ana", "/home/ana/Pictures/Pagecraft"},  // relative: not a folder
        {nullptr, nullptr, "/data/Pictures/Pagecraft"},
        {nullptr, "relative/home", "/data/Pictures/Pagecraft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(DesktopPictures::PicturesFolder(c.xdg, c.home, "/data"), c.expected);
    }
}

TEST(DesktopPictures, ASharedPictureNeverReplacesOneAlreadyThere) {
    HeadlessWorld w;
    const fs::path folder = w.dataFolder() / "pictures";
    const char* before = std::getenv("XDG_PICTURES_DIR");
    const std::optional<std::string> outside =
        before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    engine::PixelBuffer pixels{2, 2, std::vector<std::uint8_t>(16, 200)};
    DesktopPictures pictures;
    auto first = pictures.Share(pixels, "Level_1-20261225-101010");
    auto second = pictures.Share(pixels, "Level_1-20261225-101010");
    auto climbing = pictures.Share(pixels, "../../escape");
    if (outside)
        ::setenv("XDG_PICTURES_DIR", outside->c_str(), 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");
    ASSERT_TRUE(first && second && climbing);
    EXPECT_EQ(first.where, (folder / "Pagecraft").string());
    EXPECT_TRUE(fs::exists(folder / "Pagecraft" / "Level_1-20261225-101010.png"));
    EXPECT_TRUE(fs::exists(folder / "Pagecraft" / "Level_1-20261225-101010-2.png"));
    EXPECT_TRUE(fs::exists(folder / "Pagecraft" / "______escape.png"));
}
