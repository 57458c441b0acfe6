/*
 * Plays two levels from first choice to win with simulated choices and finger drags, checking tape
 * strips, seals and animated pictures on the way. The helpers place a choice, let time pass until
 * its roll or tool has landed, then drag from wherever it is now, so the matching step must
 * already be in play. Placed things are read back from the level's listTransformItem, newest last.
 * Both runs end by waiting for a WinLevel post and finding no error logged.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/gameplay/LevelPlayer.h"
#include "game/gameplay/items/Tape.h"
#include "game/gameplay/steps/DoingStepGif.h"
#include "game/gameplay/steps/DoingStepSeals.h"
#include "game/gameplay/steps/DoingStepTape.h"

using game::EventID;

namespace {

// The tape step's newest strip.
game::Tape* NewestTape(LevelPlayer& p) {
    auto& placed = p.level->listTransformItem;
    // Null stands for both an empty page and a newest item that is no tape, so callers assert on
    // the result.
    return placed.empty() ? nullptr
                          : placed.back().bookTransform->gameObject().GetComponent<game::Tape>();
}

// Lays one strip of `choice` once its roll has landed: a drag from the roll along `by`.
void LayTape(LevelPlayer& p, LevelScreen& screen, std::size_t step, int choice, engine::Vec2 by) {
    p.Place(step, choice);
    p.w.StepSeconds(0.7);
    game::Tape* tape = NewestTape(p);
    ASSERT_NE(tape, nullptr);
    const engine::Vec2 roll = tape->tapeRoll->transform().position().xy();
    screen.Drag(roll, roll + by);
}

// Stamps `choice`: the tool drops in, is dragged to `to` and lifted there.
void Stamp(LevelPlayer& p, LevelScreen& screen, std::size_t step, int choice, engine::Vec2 to) {
    p.Place(step, choice);
    p.w.StepSeconds(0.7);
    // The cast is unchecked: `step` has to be the index of a seals step, or the tool read below is
    // not there.
    auto& seals = static_cast<game::DoingStepSeals&>(p.StepAt(step));
    const engine::Vec3 at = seals.itemWithAnimation->transform().position();
    screen.Drag({at.x, at.y}, to);
    p.w.StepSeconds(0.9);
}

}  // namespace

TEST(TapeSealGifLevels, TheFourthLevelTapesStampsAndWins) {
    HeadlessWorld w;
    LevelScreen screen(w);
    LevelPlayer p(w, "levels/Level_4.json");
    ASSERT_NE(p.level, nullptr);
    p.ChooseSingle(0, 0);
    p.ChooseSingle(1, 1);
    LayTape(p, screen, 2, 0, {4.0f, 0.4f});
    game::Tape* first = NewestTape(p);
    // A fatal assert inside LayTape returns only from LayTape, so the strip is checked again here
    // before it is used.
    ASSERT_NE(first, nullptr);
    // The strip's length follows the drag: hypot(4.0, 0.4) is about 4.02, times 1.25 gives about
    // 5.02.
    EXPECT_NEAR(first->spr->size.x, 1.25f * std::hypot(4.0f, 0.4f), 0.05f);
    EXPECT_TRUE(screen.Save("level4_tape.png"));
    LayTape(p, screen, 2, 1, {-2.4f, 2.8f});
    EXPECT_TRUE(first->isDone) << "the next choice fixes the strip before";
    p.Next();
    Stamp(p, screen, 3, 1, {1.8f, 2.4f});
    ASSERT_TRUE(p.TrayBack());
    auto& seals = static_cast<game::DoingStepSeals&>(p.StepAt(3));
    auto& placed = p.level->listTransformItem.back();
    EXPECT_NEAR(placed.bookTransform->position().x, 1.8f, 0.05f) << "the seal lands where lifted";
    EXPECT_NEAR(placed.bookTransform->position().y, 2.4f, 0.05f);
    EXPECT_FALSE(seals.itemWithAnimation->gameObject().activeSelf());
    EXPECT_TRUE(screen.Save("level4_seal.png"));
    p.Next();
    p.Place(4, 2);
    p.Next();
    ASSERT_TRUE(p.StepUntil([&] { return !w.PostsOf(EventID::WinLevel).empty(); }, 8));
    EXPECT_TRUE(screen.Save("level4_win.png"));
    EXPECT_EQ(w.logs().Count(engine::LogLevel::Error), 0);
}

TEST(TapeSealGifLevels, TheFifthLevelPlacesAnimatedPicturesThatMove) {
    HeadlessWorld w;
    LevelScreen screen(w);
    LevelPlayer p(w, "levels/Level_5.json");
    ASSERT_NE(p.level, nullptr);
    p.ChooseSingle(0, 1);
    p.ChooseSingle(1, 0);
    for (int pick : {0, 1, 2, 3}) p.Place(2, pick);
    ASSERT_TRUE(p.TrayBack());
    auto& gifs = p.level->listTransformItem;
    ASSERT_GE(gifs.size(), 4u);
    // Four picks were just placed, so the fourth from the end is pick 0. The size check above
    // keeps this unsigned subtraction from wrapping.
    auto* flower =
        gifs[gifs.size() - 4].bookTransform->gameObject().GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(flower, nullptr);
    ASSERT_NE(flower->skeleton(), nullptr);
    // One bone's rotation is sampled twice, half a second apart, with no input between, so only
    // the animation can change it.
    const float before = flower->skeleton()->locals()[1].rotation;
    w.StepSeconds(0.5);
    EXPECT_NE(flower->skeleton()->locals()[1].rotation, before) << "the stem sways";
    EXPECT_TRUE(screen.Save("level5_gifs.png"));
    p.Next();
    LayTape(p, screen, 3, 0, {3.4f, 1.1f});
    p.Next();
    Stamp(p, screen, 4, 2, {-1.0f, 4.0f});
    EXPECT_TRUE(screen.Save("level5_seal.png"));
    p.Next();
    ASSERT_TRUE(p.StepUntil([&] { return !w.PostsOf(EventID::WinLevel).empty(); }, 8));
    EXPECT_TRUE(screen.Save("level5_win.png"));
    EXPECT_EQ(w.logs().Count(engine::LogLevel::Error), 0);
}
