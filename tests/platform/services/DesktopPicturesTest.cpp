/*
 * Tests where shared pictures go and what they are called. The first test hands environment values
 * to PicturesFolder as arguments, leaving the real environment alone. The second sets
 * XDG_PICTURES_DIR to a scratch folder, shares one picture under several names, puts the variable
 * back, and then looks at the files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/AtomicFile.h"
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
    // The first absolute path wins: the XDG folder as it is, then Pictures under home, then
    // Pictures under the data folder. Null, empty and relative XDG values are passed over alike.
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
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> outside =
        before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    const fs::path kept = w.dataFolder() / "journal" / "page.png";
    ASSERT_TRUE(engine::WriteFileAtomically(kept, "a picture"));
    DesktopPictures pictures;
    auto first = pictures.Share(kept, "Level_1-20261225-101010");
    auto second = pictures.Share(kept, "Level_1-20261225-101010");  // not on disk yet
    // Each of the six characters in "../../" becomes an underscore, giving "______escape", so the
    // name cannot lead out of the folder.
    auto climbing = pictures.Share(kept, "../../escape");
    // There is no source file to copy, so this share has to report failure.
    auto missing = pictures.Share(w.dataFolder() / "journal" / "gone.png", "gone");
    // An old picture already there is never written over either.
    EXPECT_TRUE(engine::WriteFileAtomically(folder / "Pagecraft" / "old.png", "theirs"));
    auto old = pictures.Share(kept, "old");
    // Put back ahead of the checks below, since a failing ASSERT leaves the test at once.
    if (outside)
        ::setenv("XDG_PICTURES_DIR", outside->c_str(), 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");
    ASSERT_TRUE(first && second && climbing && old);
    EXPECT_FALSE(missing);
    EXPECT_EQ(first.where, (folder / "Pagecraft").string());
    EXPECT_EQ(HeadlessWorld::OnDisk(folder / "Pagecraft" / "Level_1-20261225-101010.png"),
              "a picture");
    // The second share took the next free name, though the first file was perhaps still unwritten
    // when it was chosen.
    EXPECT_TRUE(fs::exists(folder / "Pagecraft" / "Level_1-20261225-101010-2.png"));
    EXPECT_TRUE(fs::exists(folder / "Pagecraft" / "______escape.png"));
    // The older file keeps its content and the shared one lands beside it with "-2".
    EXPECT_EQ(HeadlessWorld::OnDisk(folder / "Pagecraft" / "old.png"), "theirs");
    EXPECT_EQ(HeadlessWorld::OnDisk(folder / "Pagecraft" / "old-2.png"), "a picture");
}
