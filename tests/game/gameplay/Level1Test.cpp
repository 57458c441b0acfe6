#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneInput.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/view/SceneRenderer.h"
#include "game/gameplay/LevelPlayer.h"
#include "game/gameplay/level/Level.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/sdl/PngFile.h"
#include "support/HeadlessWorld.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Plays a level template through the bus the way the HUD does: it waits for each tray
// before it answers it, so no choice lands while the level is not listening.
// The art a level names: its renderers' sprites and every choice's picture and thumbnail.
std::vector<std::string> ArtOf(engine::Transform& t, Level& level) {
    std::vector<std::string> paths;
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& node) {
        if (auto* r = node.gameObject().GetComponent<engine::SpriteRenderer>())
            paths.push_back(r->sprite.path);
        for (int i = 0; i < node.childCount(); ++i) walk(node.GetChild(i));
    };
    walk(t);
    for (auto& step : level.stepDatas)
        for (auto& info : *step->itemInfos) {
            paths.push_back(info->spr.path);
            paths.push_back(info->thumbnail.path);
        }
    return paths;
}

struct LevelCase {
    const char* file;
    std::vector<Step> steps;
    // One entry per step: the choice of a single step, the placed choices of a multiple one.
    std::vector<std::vector<int>> choices;
    std::size_t undoStep;  // a multiple step whose last copy is taken back and placed again
};

const std::vector<LevelCase>& Cases() {
    static const std::vector<LevelCase> cases{
        {"levels/Level_1.json",
         {Step::BOOK_COVER, Step::COLOR_PAPER, Step::TEXTURE_CARD, Step::MAIN_POSTER,
          Step::DECORATE},
         {{2}, {1}, {0, 2}, {1}, {0, 3, 1}},
         2},
        {"levels/Level_2.json",
         {Step::BOOK_COVER, Step::COLOR_PAPER, Step::TEXTURE_CARD, Step::MAIN_POSTER,
          Step::DECORATE},
         {{0}, {2}, {1}, {0}, {2, 1}},
         4},
        {"levels/Level_3.json",
         {Step::BOOK_COVER, Step::COLOR_PAPER, Step::MAIN_POSTER, Step::DECORATE},
         {{1}, {0}, {0}, {3, 0, 2, 1}},
         2},
    };
    return cases;
}

// Plays `c` from load to the start of step `stopAt` (all of it when past the last step).
void Play(LevelPlayer& p, const LevelCase& c, std::size_t stopAt) {
    for (std::size_t s = 0; s < c.choices.size() && s < stopAt; ++s) {
        const auto& picks = c.choices[s];
        if (p.StepAt(s).stepInsertType == StepInsertType::SINGLE) {
            p.ChooseSingle(s, picks.at(0));
            continue;
        }
        for (int pick : picks) p.Place(s, pick);
        if (s == c.undoStep) {
            p.Undo();
            p.Place(s, picks.back());
        }
        p.Next();
    }
}

}  // namespace

TEST(LevelTemplates, EachPlaysThroughTheBusToTheWinScreen) {
    for (const LevelCase& c : Cases()) {
        SCOPED_TRACE(c.file);
        HeadlessWorld w;
        LevelPlayer p(w, c.file);
        ASSERT_NE(p.level, nullptr);
        Level& level = *p.level;
        ASSERT_EQ(level.stepDatas.size(), c.steps.size());
        bool anyLocked = false;
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            EXPECT_EQ(p.StepAt(s).step, c.steps[s]);
            EXPECT_EQ(p.StepAt(s).stepInsertType,
                      s < 2 ? StepInsertType::SINGLE : StepInsertType::MULTIPLE);
            for (auto& info : *p.StepAt(s).itemInfos) anyLocked |= !info->isFree;
        }
        EXPECT_TRUE(anyLocked) << "every level keeps one choice behind a video";
        for (const std::string& art : ArtOf(p.level->transform(), level))
            EXPECT_TRUE(fs::exists(HeadlessWorld::SourcePath("assets/" + art))) << art;

        // The level hides its own splash once set up.
        ASSERT_TRUE(p.StepUntil([&] { return !w.PostsOf(EventID::HideSplash).empty(); }, 1));
        Play(p, c, c.steps.size());
        if (HasFailure()) return;
        ASSERT_TRUE(p.StepUntil([&] { return !w.PostsOf(EventID::WinLevel).empty(); }, 4));

        int children = 1;  // the paper
        for (std::size_t s = 2; s < c.choices.size(); ++s)
            children += static_cast<int>(c.choices[s].size());
        engine::Transform& page = *level.bookInside;
        EXPECT_EQ(page.childCount(), children);
        auto finish = w.PostsOf(EventID::FinishLevel);
        ASSERT_EQ(finish.size(), 1u);
        EXPECT_EQ(*finish[0].param.AsInts(), (std::vector<int>{static_cast<int>(children * 6.5),
                                                               static_cast<int>(children * 8.5)}));
        EXPECT_EQ(page.parent(), level.posWinInside.Get());
        EXPECT_EQ(level.bookOutSide->parent(), level.posWinOutside.Get());
        EXPECT_EQ(w.logs().Count(engine::LogLevel::Warning), 0);
        EXPECT_EQ(w.logs().Count(engine::LogLevel::Error), 0);
    }
}

// Renders the first level at its cover, mid-way through the decorations and on the win
// screen, plus a sheet of every choice's picture, for a person to look at.
TEST(LevelTemplates, FirstLevelRendersHeadless) {
    const LevelCase& c = Cases()[0];
    HeadlessWorld w;
    LevelScreen screen(w);
    ASSERT_TRUE(screen.device.ok());
    LevelPlayer p(w, c.file);
    ASSERT_NE(p.level, nullptr);
    ASSERT_TRUE(p.WaitForTray(EventID::SelectItem, 0));
    w.Post(EventID::SelectItemDone, p.Choice(0, 2));
    EXPECT_TRUE(screen.Save("level1_cover.png"));
    w.Post(EventID::SelectItemDone, p.Choice(0, 0));

    p.ChooseSingle(0, 0);
    p.ChooseSingle(1, 0);
    p.Place(2, 0);
    p.Place(2, 2);
    ASSERT_TRUE(p.TrayBack());
    screen.Drag({-1.5f, 3.0f}, {-1.9f, -1.6f});
    p.Next();
    p.Place(3, 0);
    p.Next();
    p.Place(4, 0);
    p.Place(4, 1);
    ASSERT_TRUE(p.TrayBack());
    screen.Drag({2.0f, 4.0f}, {-2.3f, -2.7f});
    w.StepSeconds(0.2);
    EXPECT_TRUE(screen.Save("level1.png"));

    p.Next();
    ASSERT_TRUE(p.StepUntil([&] { return !w.PostsOf(EventID::WinLevel).empty(); }, 4));
    EXPECT_TRUE(screen.Save("level1_win.png"));
    EXPECT_EQ(w.logs().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(w.logs().Count(engine::LogLevel::Error), 0);
}

// Every picture the three levels offer, side by side on the desk.
TEST(LevelTemplates, ArtSheetRendersHeadless) {
    HeadlessWorld w;
    LevelScreen screen(w);
    std::vector<std::string> seen;
    float x = -4.2f, y = 8.2f, rowHeight = 0;
    for (const LevelCase& c : Cases()) {
        auto tpl = w.LoadTemplate(c.file);
        ASSERT_TRUE(tpl);
        for (int s = 0; s < tpl->transform().Find("Steps")->childCount(); ++s) {
            auto* step =
                tpl->transform().Find("Steps")->GetChild(s).gameObject().GetComponent<DoingStep>();
            for (auto& info : *step->itemInfos) {
                if (std::find(seen.begin(), seen.end(), info->spr.path) != seen.end()) continue;
                seen.push_back(info->spr.path);
                auto& r =
                    engine::GameObject::Create(info->name).AddComponent<engine::SpriteRenderer>();
                r.sprite = info->spr;
                const float k = s < 2 ? 0.34f : 0.5f;
                r.transform().localScale({k, k, 1});
                engine::Vec2 size = r.sprite.PixelSize() / 100 * k;
                if (size == engine::Vec2{}) size = {2.5f, 3.3f};
                if (x + size.x > 5.2f) {
                    x = -4.2f;
                    y -= rowHeight + 0.3f;
                    rowHeight = 0;
                }
                r.transform().position({x + size.x / 2, y - size.y / 2, 0});
                x += size.x + 0.3f;
                rowHeight = std::max(rowHeight, size.y);
            }
        }
    }
    EXPECT_TRUE(screen.Save("level1_art.png"));
    EXPECT_EQ(w.logs().Count(engine::LogLevel::Error), 0);
}
