/*
 * Plays shipped levels up to their tear and peel steps and follows the drag that the hint hand
 * shows, which must finish the gesture in one stroke. SkipTo reaches the step, a posted choice
 * brings out the strip or sticker, and DragAsTheHandShows compares the hand with CurlBook's
 * HintPull before dragging along it. Success is one more CurlSuccess post, or for the last test a
 * higher tear index. That test also tries pulls that differ from the hint.
 */
#include <gtest/gtest.h>

#include <string>

#include "GestureLevel.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/steps/DoingStepPeel.h"
#include "game/gameplay/steps/DoingStepTear.h"

using namespace game;
using engine::Vec2;

namespace {

// False for a null transform too. An active object under an inactive parent does not count as
// shown.
bool Shown(const engine::Transform* t) {
    return t && t->gameObject().activeInHierarchy();
}

// The total since the world began, so callers take it before a drag and expect one more after it.
std::size_t Successes(GestureLevel& g) {
    return g.w.PostsOf(EventID::CurlSuccess).size();
}

// The level played to `stepIndex`: the cover and the paper with their first choices, the
// steps between skipped.
void SkipTo(GestureLevel& g, int stepIndex) {
    g.PlayFirstTwoSteps();
    for (int s = 2; s < stepIndex; ++s) {
        g.w.Post(EventID::NextStep);
        // Waits for each step to start before posting the next event. For step 3 the loop posts
        // once and waits for index 3; for step 2 it does not run at all.
        ASSERT_TRUE(g.StepUntil([&] { return g.level->currentStepIndex == s + 1; })) << s;
    }
    g.StepSeconds(1.5);  // the tray opens
}

// Waits for the hand over `curl`, checks it stands where the drag it shows starts, and
// drags a finger along that drag in one stroke.
void DragAsTheHandShows(GestureLevel& g, engine::Transform& hand, CurlBook& curl,
                        engine::Vec3 offset) {
    ASSERT_TRUE(g.StepUntil([&] { return Shown(&hand); }, 2)) << "no hand";
    // The pull is given in the curl's own space and may be absent, hence the check before it is
    // used.
    auto pull = curl.HintPull();
    ASSERT_TRUE(pull);
    // The offset is added after the change to world space, so the curl's scale and rotation do not
    // affect it.
    const engine::Vec3 start = curl.transform().TransformPoint(pull->from) + offset;
    EXPECT_NEAR(hand.position().x, start.x, 0.5f);
    EXPECT_NEAR(hand.position().y, start.y, 0.5f);
    const Vec2 from = g.ScreenOf(curl.transform(), pull->from);
    const Vec2 to = g.ScreenOf(curl.transform(), pull->to);
    // Both ends must lie on the 540 by 960 screen, or the hand would show a drag that nobody could
    // make.
    for (Vec2 p : {from, to}) {  // a finger cannot leave the screen
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 540);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 960);
    }
    g.Drag(from, to);
    g.StepSeconds(0.5);
}

// The level number picks the file; the step is an index from 0, so {6, 2} means the third step of
// Level_6.
struct CurlLevel {
    int level;
    int step;
};

// Every shipped level with a tear or peel step, and the step.
const CurlLevel kTearLevels[] = {{6, 2}, {8, 2}, {13, 2}, {18, 2}, {22, 2}, {25, 3}, {27, 2}};
// A level can be in both tables, like 6 and 18, whose peel comes right after the tear.
const CurlLevel kPeelLevels[] = {{6, 3},  {7, 3},  {9, 2},  {15, 2},
                                 {18, 3}, {21, 3}, {24, 3}, {28, 2}};

std::string File(int level) {
    return "levels/Level_" + std::to_string(level) + ".json";
}

}  // namespace

TEST(CurlHints, EveryStripTearsAlongTheDragItsHandShows) {
    for (const CurlLevel& c : kTearLevels) {
        SCOPED_TRACE("Level_" + std::to_string(c.level));
        GestureLevel g(File(c.level));
        ASSERT_NE(g.level, nullptr);
        SkipTo(g, c.step);
        auto* tear = dynamic_cast<DoingStepTear*>(&g.StepAt(std::size_t(c.step)));
        ASSERT_NE(tear, nullptr);
        const int choices = static_cast<int>(tear->itemInfos->size());
        for (int choice = 0; choice < choices; ++choice) {
            SCOPED_TRACE("choice " + std::to_string(choice));
            // Choosing a card brings out its strips, so it has to be posted again for each choice
            // before any drag.
            g.w.Post(EventID::SelectMultipleItemDone, g.Choice(std::size_t(c.step), choice));
            g.Step();
            // The strips are torn in list order, and each must give its own success before the
            // hand moves to the next.
            for (std::size_t i = 0; i < tear->paperPieces.size(); ++i) {
                SCOPED_TRACE(tear->paperPieces[i]->gameObject().name());
                const std::size_t before = Successes(g);
                // The offset list may be shorter than the list of strips; a strip without an entry
                // gets a zero offset.
                const engine::Vec3* offset =
                    i < tear->listOffset.size() ? &tear->listOffset[i] : nullptr;
                DragAsTheHandShows(g, *tear->hand, *tear->paperPieces[i],
                                   offset ? *offset : engine::Vec3{});
                ASSERT_EQ(Successes(g), before + 1);
            }
            g.StepSeconds(1.5);  // the card goes on the page and the tray is back
        }
        EXPECT_EQ(g.w.logs().Count(engine::LogLevel::Warning), 0);
    }
}

TEST(CurlHints, EveryStickerPeelsAlongTheDragItsHandShows) {
    for (const CurlLevel& c : kPeelLevels) {
        SCOPED_TRACE("Level_" + std::to_string(c.level));
        GestureLevel g(File(c.level));
        ASSERT_NE(g.level, nullptr);
        SkipTo(g, c.step);
        auto* peel = dynamic_cast<DoingStepPeel*>(&g.StepAt(std::size_t(c.step)));
        ASSERT_NE(peel, nullptr);
        // Choices and stickers share an index: choice 1 brings out the sticker at place 1.
        for (std::size_t choice = 0; choice < peel->listSticker.size(); ++choice) {
            SCOPED_TRACE("sticker " + std::to_string(choice));
            const std::size_t before = Successes(g);
            g.w.Post(EventID::SelectMultipleItemDone,
                     g.Choice(std::size_t(c.step), static_cast<int>(choice)));
            g.Step();
            DragAsTheHandShows(g, *peel->hand, *peel->listSticker[choice]->sticker, peel->offset);
            ASSERT_EQ(Successes(g), before + 1);
            g.StepSeconds(1.5);
        }
        EXPECT_EQ(g.w.logs().Count(engine::LogLevel::Warning), 0);
    }
}

// The drags a player tried on the right-hand strip of Level_6: each tears it.
TEST(CurlHints, TheRightStripTearsDownItDiagonallyOrFarLeft) {
    struct Pull {
        const char* what;
        Vec2 from, by;  // in the strip's space, from its middle; by its width and height
    };
    // Parts of the strip's size, so the pulls hold at any size. On a strip 100 wide and 400 high,
    // the first starts 180 above the middle and moves 320 down, ending 140 below it.
    const Pull pulls[] = {
        {"down the strip from the top", {0, 0.45f}, {0, -0.8f}},
        {"diagonally from the top", {0, 0.45f}, {-1.2f, -0.15f}},
        {"far to the left", {0, 0.3f}, {-3, 0}},
        {"sideways from the bottom corner", {0.3f, -0.45f}, {-0.9f, 0}},
    };
    for (const Pull& p : pulls) {
        SCOPED_TRACE(p.what);
        GestureLevel g(File(6));
        SkipTo(g, 2);
        auto& tear = dynamic_cast<DoingStepTear&>(g.StepAt(2));
        g.w.Post(EventID::SelectMultipleItemDone, g.Choice(2, 0));
        g.Step();
        // The first strip has to be torn before the right one can be: the tear index goes from 0
        // to 1, which is the right strip's place in the list.
        DragAsTheHandShows(g, *tear.hand, *tear.paperPieces[0], tear.listOffset[0]);
        ASSERT_EQ(tear.currentTearIndex, 1);
        CurlBook& right = *tear.paperPieces[1];
        ASSERT_EQ(right.gameObject().name(), "Right");
        auto* rt = dynamic_cast<engine::RectTransform*>(&right.transform());
        const engine::UiRect r = rt->rect();
        const Vec2 size{r.width, r.height};
        // Starts from the centre of the rect, since the origin of the strip's space need not be
        // its middle.
        const Vec2 from = r.center() + Vec2{p.from.x * size.x, p.from.y * size.y};
        const Vec2 to = from + Vec2{p.by.x * size.x, p.by.y * size.y};
        g.Drag(g.ScreenOf(right.transform(), from), g.ScreenOf(right.transform(), to));
        g.StepSeconds(0.5);
        // An index of 2 means that the right strip is torn as well.
        EXPECT_EQ(tear.currentTearIndex, 2);
    }
}
