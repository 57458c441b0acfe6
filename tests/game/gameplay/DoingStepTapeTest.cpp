#include "game/gameplay/steps/DoingStepTape.h"

#include <gtest/gtest.h>

#include "game/gameplay/LevelPlayer.h"
#include "game/gameplay/items/Tape.h"
#include "game/gameplay/level/PageArea.h"
#include "game/ui/UIManager.h"

using game::EventID;
using game::Tape;

namespace {

// The fourth level played to its tape tray, with a screen to press on.
struct TapeWorld {
    HeadlessWorld w;
    LevelScreen screen{w};
    LevelPlayer p{w, "levels/Level_4.json"};
    static constexpr std::size_t kTapeStep = 2;

    TapeWorld() {
        p.ChooseSingle(0, 0);
        p.ChooseSingle(1, 0);
        EXPECT_TRUE(p.WaitForTray(EventID::SelectMultipleItem, 0));
    }

    // Chooses a pattern from the tray and waits for its roll to land; gives the new tape.
    Tape* Choose(int choice) {
        w.Post(EventID::SelectMultipleItemDone, p.Choice(kTapeStep, choice));
        w.StepSeconds(0.7);
        auto& placed = p.level->listTransformItem.back();
        return placed.bookTransform->gameObject().GetComponent<Tape>();
    }
    // Where the roll of `tape` lies, in world units.
    static engine::Vec2 Roll(const Tape& tape) {
        return tape.tapeRoll->transform().position().xy();
    }
    engine::Vec2 Screen(engine::Vec2 world) const {
        return screen.camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }
    std::size_t Trays() const { return w.PostsOf(EventID::SelectMultipleItem).size(); }
};

}  // namespace

TEST(DoingStepTape, AStretchOfFourUnitsLaysFiveAndTheLiftBringsTheTrayBack) {
    TapeWorld t;
    Tape* tape = t.Choose(0);
    ASSERT_NE(tape, nullptr);
    EXPECT_FALSE(tape->tapeRoll->gameObject().activeSelf() == false) << "the roll shows first";
    const std::size_t trays = t.Trays();
    auto& raw = t.w.engine().input().raw;
    const engine::Vec2 roll = TapeWorld::Roll(*tape);
    raw.TouchDown(1, t.Screen(roll));
    t.w.Step();
    EXPECT_FALSE(tape->tapeRoll->gameObject().activeSelf()) << "a strip replaces the roll";
    for (int i = 1; i <= 10; ++i) {
        raw.TouchMove(1, t.Screen(roll + engine::Vec2{0.4f * i, 0}));
        t.w.Step();
    }
    EXPECT_NEAR(tape->spr->size.x, 5, 0.02f);
    EXPECT_NEAR(tape->transform().position().x, roll.x, 0.02f) << "it grows from the press";
    EXPECT_TRUE(tape->sound().active());
    EXPECT_GT(tape->sound().ticks(), 3) << "a tick per unit laid";
    raw.TouchMove(1, t.Screen(roll + engine::Vec2{0, 2}));  // turning to follow the finger
    t.w.Step();
    EXPECT_NEAR(tape->transform().eulerAngles().z, 90, 0.5f);
    raw.TouchUp(1, t.Screen(roll + engine::Vec2{0, 2}));
    t.w.Step(2);
    EXPECT_EQ(t.Trays(), trays + 1);
    EXPECT_FALSE(tape->sound().active());
    EXPECT_FALSE(tape->isDone) << "the same strip can be laid again";
}

TEST(DoingStepTape, APressOnTheInterfaceBlocksTapingForItsWholeTimeWithFinishedTapesAbout) {
    TapeWorld t;
    t.Choose(0);
    Tape* active = t.Choose(1);  // the first strip is now finished, and still on the page
    auto& raw = t.w.engine().input().raw;
    for (int block = 0; block < 2; ++block) {
        SCOPED_TRACE(block);
        game::UIManager::TouchUI() = true;
        t.w.StepSeconds(0.25);
        EXPECT_TRUE(game::UIManager::TouchUI());
        raw.TouchDown(2, t.Screen({0, 0}));
        t.w.Step();
        EXPECT_FALSE(active->isDrawing) << "blocked";
        raw.TouchUp(2, t.Screen({0, 0}));
        t.w.StepSeconds(0.1);
        EXPECT_FALSE(game::UIManager::TouchUI());
    }
    EXPECT_EQ(t.w.Logged("Touched Release").size(), 2u);
}

TEST(DoingStepTape, ACancelledTouchEndsTheStrokeAndAPooledCopyComesBackFresh) {
    TapeWorld t;
    Tape* tape = t.Choose(2);
    const std::size_t trays = t.Trays();
    auto& raw = t.w.engine().input().raw;
    const engine::Vec2 roll = TapeWorld::Roll(*tape);
    raw.TouchDown(3, t.Screen(roll));
    t.w.Step();
    raw.TouchMove(3, t.Screen(roll + engine::Vec2{2, 0}));
    t.w.Step();
    raw.TouchCancel(3);
    t.w.Step(2);
    EXPECT_FALSE(tape->isDrawing);
    EXPECT_EQ(t.Trays(), trays + 1) << "cancelled like a lift";

    tape->DoneTape();
    t.w.Post(EventID::UndoStep);
    t.w.Step();
    Tape* again = t.Choose(0);
    EXPECT_EQ(again, tape) << "taken back from the pool";
    EXPECT_FALSE(again->isDone);
    raw.TouchDown(4, t.Screen(TapeWorld::Roll(*again)));
    t.w.Step();
    EXPECT_TRUE(again->isDrawing);
}

// Only the roll or the strip being laid takes a finger, and only a drag lays tape: a press
// elsewhere, or on a finished strip, changes nothing, and a click on the roll leaves it
// whole.
TEST(DoingStepTape, OnlyADragFromTheRollOrTheStripLaysTape) {
    TapeWorld t;
    auto& raw = t.w.engine().input().raw;
    auto drag = [&](int finger, engine::Vec2 from, engine::Vec2 to) {
        raw.TouchDown(finger, t.Screen(from));
        t.w.Step();
        for (int i = 1; i <= 5; ++i) {
            raw.TouchMove(finger, t.Screen(from + (to - from) * (i / 5.f)));
            t.w.Step();
        }
        raw.TouchUp(finger, t.Screen(to));
        t.w.Step(2);
    };
    Tape* first = t.Choose(0);
    const engine::Vec2 roll = TapeWorld::Roll(*first);
    drag(1, roll, roll + engine::Vec2{3, 0});
    const engine::Vec3 firstAt = first->transform().position();
    const float firstLength = first->spr->size.x;
    ASSERT_GT(firstLength, 3);

    Tape* second = t.Choose(1);
    const std::size_t trays = t.Trays();
    raw.TouchDown(2, t.Screen(TapeWorld::Roll(*second)));  // a click on the roll
    t.w.Step();
    raw.TouchUp(2, t.Screen(TapeWorld::Roll(*second)));
    t.w.Step(2);
    EXPECT_TRUE(second->tapeRoll->gameObject().activeSelf()) << "the roll is still there";
    EXPECT_FALSE(second->spr->enabled()) << "no strip from a click";
    EXPECT_EQ(t.Trays(), trays) << "nothing to confirm";

    // A drag along the finished strip, and one across the empty page.
    drag(3, firstAt.xy() + engine::Vec2{2.5f, 0}, firstAt.xy() + engine::Vec2{2.5f, 3});
    drag(4, roll + engine::Vec2{3, -3}, roll + engine::Vec2{0, -3});
    EXPECT_TRUE(second->tapeRoll->gameObject().activeSelf()) << "the new roll is untouched";
    EXPECT_EQ(t.Trays(), trays);
    EXPECT_EQ(first->transform().position(), firstAt) << "the finished strip stays";
    EXPECT_FLOAT_EQ(first->spr->size.x, firstLength);
}

// A strip pulled far past the page's edge, whichever way, stops at the edge: the whole
// strip, its width too, lies on the page, drawn at full size or scaled down as the game
// shows it on a phone.
TEST(DoingStepTape, AStripPulledPastTheEdgeStaysOnThePage) {
    TapeWorld t;
    auto& raw = t.w.engine().input().raw;
    engine::Transform& book = *t.p.level->bookInside;
    const engine::Vec2 pulls[] = {{30, 0}, {-20, 20}, {0, -30}, {8, 9}};
    int finger = 1;
    for (float scale : {1.f, 0.75f}) {
        book.localScale({scale, scale, 1});
        const engine::UiRect page =
            game::PageArea::WorldBounds(*book.gameObject().GetComponent<engine::SpriteRenderer>());
        for (engine::Vec2 pull : pulls) {
            SCOPED_TRACE(testing::Message()
                         << "page at " << scale << ", pulled by " << pull.x << ", " << pull.y);
            Tape* tape = t.Choose(finger % 3);
            const engine::Vec2 roll = TapeWorld::Roll(*tape);
            raw.TouchDown(finger, t.Screen(roll));
            t.w.Step();
            for (int i = 1; i <= 8; ++i) {
                raw.TouchMove(finger, t.Screen(roll + pull * (i / 8.f)));
                t.w.Step();
            }
            const engine::UiRect strip = game::PageArea::WorldBounds(*tape->spr);
            const engine::Vec2 reach = page.max() - strip.max(), from = strip.min() - page.min();
            EXPECT_GE(std::min(std::min(reach.x, reach.y), std::min(from.x, from.y)), -1e-3f)
                << "strip " << strip.x << ", " << strip.y << " to " << strip.max().x << ", "
                << strip.max().y;
            EXPECT_LT(std::min(std::min(reach.x, reach.y), std::min(from.x, from.y)), 0.01f)
                << "the strip runs right up to the edge";
            raw.TouchUp(finger, t.Screen(roll + pull));
            t.w.Step(2);
            ++finger;
        }
    }
}
