/*
 * Fills an album through Add and checks the order of its pages, the limit for each level, the
 * lookup of a level's latest page and the trip to disk and back. The second test writes bad list
 * files by hand and checks what Load makes of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/AtomicFile.h"
#include "game/data/Album.h"
#include "support/HeadlessWorld.h"

using namespace game;
namespace fs = std::filesystem;

namespace {
// PageOf("Level_1", 7) gives the date "2026-12-25 10:07" and the pictures "Level_1-7.png" and
// "Level_1-7-t.png"; n % 10 keeps the minute at two digits.
Album::Page PageOf(const std::string& level, int n) {
    const std::string name = level + "-" + std::to_string(n);
    return {level, "2026-12-25 10:0" + std::to_string(n % 10), name + ".png", name + "-t.png"};
}
}  // namespace

TEST(Album, NewestFirstAndAtMostFivePagesOfEachLevel) {
    HeadlessWorld w;
    Album album;
    for (int n = 1; n <= 7; ++n) {
        auto pushedOut = album.Add(PageOf("Level_1", n));
        if (n <= 5) {
            EXPECT_TRUE(pushedOut.empty());
        } else {
            // The sixth page pushes out page 1 and the seventh page 2, one for each Add.
            ASSERT_EQ(pushedOut.size(), 1u);
            EXPECT_EQ(pushedOut[0], PageOf("Level_1", n - 5));  // the oldest goes
        }
        if (n == 3) {
            EXPECT_TRUE(album.Add(PageOf("Level_2", 1)).empty());
        }
    }
    // Pages 3 to 7 of Level_1 and the single page of Level_2.
    ASSERT_EQ(album.pages().size(), 6u);
    EXPECT_EQ(album.pages().front(), PageOf("Level_1", 7));
    EXPECT_EQ(*album.LatestOf("Level_2"), PageOf("Level_2", 1));  // other levels keep theirs
    EXPECT_EQ(album.LatestOf("Level_3"), nullptr);

    album.Save();
    EXPECT_EQ(Album::Load().pages(), album.pages());
}

TEST(Album, ADamagedListIsSetAsideAndTheAlbumStartsEmpty) {
    // In turn: JSON cut short, no page list, a page without its thumbnail, and a picture path that
    // climbs out of the folder.
    const char* damaged[] = {
        "{",
        R"({"version": 1})",
        R"({"version": 1, "pages": [{"level": "Level_1", "date": "d", "picture": "a.png"}]})",
        R"({"version": 1, "pages": [{"level": "L", "date": "d", "picture": "../../x.png",
            "thumbnail": "t.png"}]})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        HeadlessWorld w;
        const fs::path list = fs::path(Album::Folder()) / "album.json";
        fs::create_directories(list.parent_path());
        ASSERT_TRUE(engine::WriteFileAtomically(list, text));
        EXPECT_TRUE(Album::Load().pages().empty());
        EXPECT_EQ(w.Logged("album.json is damaged; kept as .bad").size(), 1u);
        EXPECT_TRUE(fs::exists(fs::path(Album::Folder()) / "album.json.bad"));
    }
}
