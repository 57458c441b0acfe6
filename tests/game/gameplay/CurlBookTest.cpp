/*
 * Drags a one-sheet CurlBook by its corner and checks its sound, its success event and its red
 * guides. CurlScene builds the sticker on a canvas and keeps the finger's place between Drag and
 * Lift, so a test can look at the sheet while it is still held. Where the drag ends decides
 * whether the sheet falls back or turns, and both need some simulated time after the finger lifts.
 */
#include "game/gameplay/steps/CurlBook.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioWorld.h"
#include "support/UiBuild.h"

using namespace game;
using engine::Vec2;

namespace {

// A 200 x 100 sticker on an overlay canvas, with a red guide on its front and red lines
// as its last child, in a world that can play its sound.
struct CurlScene {
    AudioWorld w;
    CurlBook* curl = nullptr;
    engine::Transform* redPieces = nullptr;
    engine::Transform* redLines = nullptr;
    Vec2 at;  // where the finger is

    CurlScene() {
        w.Sounds({AudioWorld::Clip("Peel_paper", 2)});
        auto& canvas = uibuild::OverlayCanvas();
        auto& sheet = uibuild::Ui("Sticker", &canvas.transform(), {200, 100});
        curl = &sheet.gameObject().AddComponent<CurlBook>();
        curl->soundName = SoundName::Peel_paper;
        auto& front = uibuild::Ui("Front", &sheet, {200, 100});
        // The guides are not handed to the CurlBook. It finds them among its children, so their
        // names and places in the tree matter.
        redPieces = &uibuild::Ui("RedPieces", &front, {200, 100});
        uibuild::Ui("Image", &front, {200, 100}).gameObject().AddComponent<engine::Image>();
        auto& back = uibuild::Ui("Back", &sheet, {200, 100});
        back.gameObject().AddComponent<engine::Image>();
        redLines = &uibuild::Ui("redLines", &sheet, {20, 20});
        curl->fronts.emplace_back(&front);
        curl->backs.emplace_back(&back);
        // Comes after the sheets are filled in, so that the CurlBook first runs with its front and
        // back in place.
        w.Step();
    }
    Vec2 Screen(Vec2 local) const {
        return engine::Canvas::LocalToScreen(curl->transform()).Apply(local);
    }
    // Drags the bottom-right corner to local x `toX`, keeping the finger down.
    void Drag(float toX) {
        // Kept for Lift, which has to release the finger where the drag ended.
        at = Screen({toX, -40});
        auto& raw = w.engine().input().raw;
        // The sheet reaches from -100 to 100 across and -50 to 50 up, so this point is 10 units
        // inside the corner on both axes.
        raw.TouchDown(4, Screen({90, -40}));
        w.Step();
        for (int i = 1; i <= 10; ++i) {
            // Ten equal moves with a step after each, so the sheet sees a drag and not a jump. For
            // a target of 40 the finger passes 85, 80, 75 and so on.
            raw.TouchMove(4, Screen({90 + (toX - 90) * float(i) / 10, -40}));
            w.Step();
        }
    }
    void Lift() {
        w.engine().input().raw.TouchUp(4, at);
        w.Step();
    }
};

TEST(CurlBook, TheSoundFollowsTheDragAndStopsWhenTheSheetFallsBack) {
    CurlScene s;
    EXPECT_EQ(s.curl->redPieces.Get(), s.redPieces);
    EXPECT_EQ(s.curl->redLines.Get(), s.redLines);
    // Ends right of the sheet's middle at 0, so the sheet falls back once it is let go.
    s.Drag(40);
    auto source = SoundManager::BattleSource("Peel_paper");
    ASSERT_TRUE(source);
    // Checked with the finger still down, while the peel is going on.
    EXPECT_GT(source->volume(), 0);
    s.Lift();
    s.w.StepSeconds(0.4);
    EXPECT_FALSE(SoundManager::BattleSource("Peel_paper")) << "stopped on the fall back";
    EXPECT_TRUE(s.w.PostsOf(EventID::CurlSuccess).empty());
}

TEST(CurlBook, ACompletedTurnPostsOneSuccessAndStopsItsSound) {
    CurlScene s;
    // Goes past the middle to the left side, far enough for the turn to complete after the finger
    // lifts.
    s.Drag(-60);
    s.Lift();
    s.w.StepSeconds(0.5);
    EXPECT_EQ(s.w.PostsOf(EventID::CurlSuccess).size(), 1u);
    EXPECT_EQ(s.curl->currentSheet(), 1);
    EXPECT_FALSE(SoundManager::BattleSource("Peel_paper"));
}

TEST(CurlBook, RedGuidesShowExactlyWhileTheSheetCanBeDragged) {
    CurlScene s;
    EXPECT_TRUE(s.redPieces->gameObject().activeSelf());
    EXPECT_TRUE(s.redLines->gameObject().activeSelf());
    s.curl->interactable = false;
    // The guides follow the flag on the next step, not at the moment it is set.
    s.w.Step();
    EXPECT_FALSE(s.redPieces->gameObject().activeSelf());
    EXPECT_FALSE(s.redLines->gameObject().activeSelf());
}

}  // namespace
