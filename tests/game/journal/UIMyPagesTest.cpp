#include "game/journal/UIMyPages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/services/IPictures.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Album.h"
#include "game/data/DataManager.h"
#include "game/ui/ScreensWorld.h"
#include "game/ui/UILevel.h"
#include "game/ui/UIListLevel.h"
#include "platform/sdl/PngFile.h"

using game::Album;
using game::EventID;

namespace {

// Keeps which kept files it was asked to share.
struct RecordingPictures : engine::IPictures {
    std::vector<std::filesystem::path> shared;
    bool Keep(std::shared_ptr<const engine::PixelBuffer>, int,
              const std::filesystem::path&) override {
        return true;
    }
    engine::SharedPicture Share(const std::filesystem::path& kept, std::string_view) override {
        shared.push_back(kept);
        return {true, "/pictures/Pagecraft"};
    }
};

struct PicturesGuard {
    std::shared_ptr<RecordingPictures> pictures = std::make_shared<RecordingPictures>();
    PicturesGuard() { engine::Services::SetPictures(pictures); }
    ~PicturesGuard() { engine::Services::SetPictures(nullptr); }
};

// Three wins kept in the album, Level_1 first and Level_3 last, each a picture of its own
// colour and shape in the data folder.
void KeepThreeWins() {
    Album album;
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "Level_" + std::to_string(n);
        engine::PixelBuffer pixels{60 + 10 * n, 80, {}};
        pixels.rgba.assign(std::size_t(pixels.width) * 80 * 4, 255);
        for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) pixels.rgba[i + n - 1] = 90;
        const std::filesystem::path folder = Album::Folder();
        ASSERT_TRUE(platform::SavePng(pixels, folder / (name + ".png")));
        ASSERT_TRUE(platform::SavePng(pixels, folder / (name + "-thumb.png")));
        album.Add(
            {name, "2026-12-25 10:0" + std::to_string(n), name + ".png", name + "-thumb.png"});
    }
    album.Save();
}

struct MyPagesWorld {
    ScreensWorld s;
    game::UIMyPages* screen = nullptr;

    MyPagesWorld() {
        s.Seconds(6.5);  // the first splash, then the home screen
        screen = s.Get<game::UIMyPages>("Canvas/MyPages");
    }
    // A tap in the middle of the button at `path`.
    void TapButton(const std::string& path) {
        auto* button = s.Get<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        auto* rt = dynamic_cast<engine::RectTransform*>(&button->transform());
        s.Draw();
        const engine::Vec2 at = engine::Canvas::LocalToScreen(*rt).Apply(rt->rect().center());
        s.Tap(at.x, at.y);
    }
    // Opens My pages from the home screen's button, as a player does.
    void Open() {
        TapButton("Canvas/Home/Room/Stage/MyPages");
        s.Seconds(0.5);
        ASSERT_EQ(screen->state(), game::UIAnimStatus::IsShow);
    }
    int Sheet() const { return screen->book->currentSheet(); }
    std::string Level() const { return screen->txtLevel->text; }
    // One frame with `feed` given to the input, then long enough for the turn.
    void Turn(const std::function<void(engine::Input&)>& feed) {
        feed(s.w.engine().input().raw);
        s.Frames(1, true);
        s.Seconds(0.7);
        s.Draw();
    }
    // A finger that takes the sheet's lower right corner and carries it to `toX` of the
    // sheet's width (0 the left edge, 1 the right).
    void Drag(float toX) {
        auto* rt = dynamic_cast<engine::RectTransform*>(&screen->book->transform());
        const engine::UiRect r = rt->rect();
        const engine::Affine2D toScreen = engine::Canvas::LocalToScreen(*rt);
        auto at = [&](float fx) {
            return toScreen.Apply({r.x + r.width * fx, r.y + r.height * 0.04f});
        };
        auto& raw = s.w.engine().input().raw;
        raw.TouchDown(7, at(0.97f));
        s.Frames(1, true);
        for (int i = 1; i <= 12; ++i) {
            raw.TouchMove(7, at(0.97f + (toX - 0.97f) * float(i) / 12));
            s.Frames(1, true);
        }
        raw.TouchUp(7, at(toX));
        s.Frames(1, true);
        s.Seconds(0.7);
    }
};

}  // namespace

// Until the first win My pages holds only the line that says so; Escape goes home.
TEST(UIMyPages, EmptyUntilTheFirstWin) {
    MyPagesWorld m;
    ASSERT_NE(m.screen, nullptr);
    m.Open();
    EXPECT_TRUE(m.screen->emptyLine->activeInHierarchy());
    EXPECT_FALSE(m.screen->pageParts->activeInHierarchy());
    EXPECT_EQ(m.screen->book->SheetCount(), 0);
    m.s.w.engine().input().raw.Back();
    m.s.Seconds(0.6);
    EXPECT_EQ(m.screen->state(), game::UIAnimStatus::IsHide);
    EXPECT_TRUE(m.s.Active("Canvas/Home"));
}

// The kept pages show newest first, each with its level and date; the curl of a corner,
// the keys and the wheel turn them, the oldest page stays, and the newer ones come back.
TEST(UIMyPages, NewestFirstTurnedByTheCornerTheKeysAndTheWheel) {
    MyPagesWorld m;
    KeepThreeWins();
    m.Open();
    EXPECT_FALSE(m.screen->emptyLine->activeInHierarchy());
    ASSERT_EQ(m.screen->book->SheetCount(), 3);
    EXPECT_EQ(m.Level(), "Level 3");
    EXPECT_EQ(m.screen->txtDate->text, "2026-12-25 10:03");

    m.Drag(0.5f);  // not far enough: the page falls back
    EXPECT_EQ(m.Sheet(), 0);
    m.Drag(0.02f);
    EXPECT_EQ(m.Sheet(), 1);
    EXPECT_EQ(m.Level(), "Level 2");
    m.Turn([](engine::Input& in) { in.Wheel(-1); });
    EXPECT_EQ(m.Sheet(), 2);
    EXPECT_EQ(m.Level(), "Level 1");
    m.Turn([](engine::Input& in) { in.Key("Right"); });
    m.Drag(0.02f);
    EXPECT_EQ(m.Sheet(), 2) << "the oldest page is not turned away";
    m.Turn([](engine::Input& in) { in.Wheel(1); });
    EXPECT_EQ(m.Sheet(), 1);
    m.Turn([](engine::Input& in) { in.Key("Left"); });
    EXPECT_EQ(m.Sheet(), 0);
    EXPECT_EQ(m.Level(), "Level 3");
    m.Turn([](engine::Input& in) { in.Key("PageDown"); });
    EXPECT_EQ(m.Sheet(), 1);

    // The picture keeps its proportions: Level_2's is 80 x 80.
    auto* picture = dynamic_cast<engine::RectTransform*>(m.screen->book->fronts[1]->Find("Image"));
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->rect().width, picture->rect().height, 1);
}

// "Save picture" hands on the page on top, not the newest.
TEST(UIMyPages, SavePictureHandsOnThePageOnTop) {
    PicturesGuard guard;
    MyPagesWorld m;
    KeepThreeWins();
    m.Open();
    m.Turn([](engine::Input& in) { in.Key("Down"); });
    m.TapButton("Canvas/MyPages/Room/Stage/Page/SavePicture");
    ASSERT_EQ(guard.pictures->shared.size(), 1u);
    EXPECT_EQ(guard.pictures->shared[0].filename(), "Level_2.png");
}

// A finished level's cell shows the player's latest page with its mark; an unfinished one
// keeps the level's own picture.
TEST(UIMyPages, TheLevelListShowsTheFinishedLevelsOwnPage) {
    MyPagesWorld m;
    KeepThreeWins();
    auto& stages = game::DataManager::Instance()->stagesAsset;
    for (int i = 0; i < 5; ++i) stages.list[static_cast<std::size_t>(i)]->isUnlocked = true;
    stages.StageSelect(0);
    m.s.w.Post(EventID::ShowListLevel);
    m.s.Frames(36, true);  // drawn: the grid measures its view
    auto* list = m.s.Get<game::UIListLevel>("Canvas/ListLevel");
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* cell = list->levelGrid->ShownCellOfItem(i);
        ASSERT_NE(cell, nullptr) << i;
        auto* level = cell->GetComponent<game::UILevel>();
        const bool finished = i < 3;
        EXPECT_EQ(level->myPageMark->activeSelf(), finished) << i;
        EXPECT_EQ(level->img->sprite.inDataFolder, finished) << i;
        if (finished) {
            EXPECT_EQ(level->img->sprite.path,
                      "journal/Level_" + std::to_string(i + 1) + "-thumb.png");
        }
    }
}
