// What a step leaves behind once the player has moved on: delayed trays, gesture sheets,
// cut panels and stamp tools end with the step; Undo and Next only act where they can.
#include <gtest/gtest.h>

#include <functional>

#include "PagePlayer.h"
#include "engine/geometry/Polygon.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/LineRenderer.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/slicing/Sliceable.h"
#include "game/gameplay/steps/DoingStepPeel.h"
#include "game/gameplay/steps/DoingStepSeals.h"
#include "game/gameplay/steps/DoingStepSlice.h"
#include "game/gameplay/steps/DoingStepTear.h"

using namespace game;
using Kind = engine::AdNetworkEventKind;

namespace {

bool Active(const engine::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}
bool Active(const engine::GameObject* g) {
    return g && g->activeInHierarchy();
}
float PlayDimming(const Level& level) {
    return level.fadePlay ? level.fadePlay->color.a : 0;
}

enum class Press { Undo, Next };
const char* Name(Press p) {
    return p == Press::Undo ? "Undo" : "Next";
}
bool PressIt(PagePlayer& p, Press press) {
    return press == Press::Undo ? p.Undo() : p.Next();
}

}  // namespace

// A choice's tray comes back 1.1 s later only while its step is still the one in play: a
// Next pressed before that gives the next step its own tray, or none on the win screen.
TEST(StepLifecycle, ATrayDueAfterAChoiceStaysWithItsStep) {
    for (int stepIndex : {2, 4}) {  // Level_1: the cards, then the last step
        SCOPED_TRACE(stepIndex);
        PagePlayer p(0);
        p.PlayTo(stepIndex);
        ASSERT_TRUE(p.TapFreeCell());
        p.w.StepSeconds(0.2);
        ASSERT_TRUE(p.Next());
        p.w.StepSeconds(1.5);
        Level& level = *p.level();
        auto cells = SceneTargets::TrayCells(*p.hud);
        if (stepIndex + 1 < static_cast<int>(level.stepDatas.size())) {
            ASSERT_EQ(level.currentStepIndex, stepIndex + 1);
            EXPECT_EQ(p.hud->currentListItem, level.currentStep->itemInfos);
            EXPECT_EQ(cells.size(), level.currentStep->itemInfos->size());
            ASSERT_TRUE(p.TapCell(cells.size() - 1));
            p.w.StepSeconds(1.2);
            EXPECT_TRUE(p.w.Logged("no choice").empty());
            const auto* placed = level.listTransformItem.back().bookTransform.Get();
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->gameObject().GetComponent<engine::SpriteRenderer>()->sprite.path,
                      level.currentStep->itemInfos->back()->spr.path);
        } else {
            EXPECT_TRUE(cells.empty()) << "no tray over the win";
        }
    }
}

// Once the last step is confirmed the page is finished: neither a tap nor a posted command
// takes an item off it, re-stacks it or confirms the step a second time.
TEST(StepLifecycle, UndoAndNextDuringTheWinChangeNothing) {
    for (Press press : {Press::Undo, Press::Next}) {
        SCOPED_TRACE(Name(press));
        PagePlayer p(0);
        p.w.StartAnalytics();
        p.PlayTo(4);
        ASSERT_TRUE(p.TapFreeCell());
        ASSERT_TRUE(p.WaitForTray(4));
        ASSERT_TRUE(p.Next());
        Level& level = *p.level();
        const std::size_t records = level.listTransformItem.size();
        const int children = level.bookInside->childCount();
        const std::size_t confirmed = p.w.analytics->Named("level_1_play_step").size();
        p.w.ClearPosts();
        p.w.StepSeconds(0.3);  // the page fades to black
        PressIt(p, press);
        p.w.Post(press == Press::Undo ? EventID::UndoStep : EventID::NextStep);
        p.w.StepSeconds(3);
        EXPECT_EQ(p.w.PostsOf(EventID::WinLevel).size(), 1u);
        EXPECT_EQ(level.listTransformItem.size(), records);
        EXPECT_EQ(level.bookInside->childCount(), children);
        EXPECT_TRUE(p.PageMatchesRecords());
        EXPECT_TRUE(p.w.PostsOf(EventID::SelectMultipleItem).empty()) << "no tray on the win";
        EXPECT_EQ(p.w.analytics->Named("level_1_play_step").size(), confirmed);
    }
}

// Undo or Next while a sheet is up to peel or tear ends it: the sheet, the hand and the
// dimming go, and nothing of it is left to drag over the steps that follow.
TEST(StepLifecycle, UndoOrNextMidGestureTakesTheSheetAway) {
    struct Case {
        int step;
        Press press;
    };
    for (Case c :
         {Case{2, Press::Undo}, Case{2, Press::Next}, Case{3, Press::Undo}, Case{3, Press::Next}}) {
        SCOPED_TRACE(std::to_string(c.step) + " " + Name(c.press));
        PagePlayer p(5);  // Level_6: tear, then peel
        p.PlayTo(c.step);
        Level& level = *p.level();
        auto* gesture = dynamic_cast<CurlStep*>(level.currentStep.Get());
        ASSERT_NE(gesture, nullptr);
        ASSERT_TRUE(p.TapFreeCell());
        p.w.StepSeconds(1.5);  // the sheet is in, the hand shows
        ASSERT_TRUE(Active(gesture->hand.Get()));
        ASSERT_TRUE(PressIt(p, c.press));
        p.w.StepSeconds(2);
        EXPECT_FALSE(Active(gesture->hand.Get()));
        if (auto* tear = dynamic_cast<DoingStepTear*>(gesture)) {
            for (auto& sheet : tear->itemCanvas) EXPECT_FALSE(Active(sheet.Get()));
        }
        if (auto* peel = dynamic_cast<DoingStepPeel*>(gesture)) {
            EXPECT_FALSE(Active(peel->peelCanvasGroup.Get()));
        }
        EXPECT_FALSE(SceneTargets::CurlStroke()) << "nothing left to peel or tear";
        EXPECT_LT(PlayDimming(level), 0.05f);
        EXPECT_TRUE(p.PageMatchesRecords());
    }
}

namespace {
// Level_7's cut step with a sheet chosen and its guide shown.
struct CutPlayer : PagePlayer {
    DoingStepSlice* slice = nullptr;
    CutPlayer() : PagePlayer(6) {
        PlayTo(2);
        slice = dynamic_cast<DoingStepSlice*>(step());
        Choose();
    }
    void Choose() {
        ASSERT_TRUE(TapFreeCell());
        ASSERT_TRUE(Until([] { return !SceneTargets::GuideStrokes().empty(); }));
    }
    // A finger's cut down through the sheet, a third of the way in from its left.
    void Cut() {
        ASSERT_TRUE(slice->slicer);
        engine::Sliceable& piece = *slice->slicer;
        engine::Rect b = engine::Bounds(piece.polygon());
        auto screen = [&](engine::Vec2 local) {
            return engine::Camera::main()
                ->WorldToScreenPoint(piece.transform().TransformPoint(local))
                .xy();
        };
        const float x = b.x + b.w * 0.3f;
        Stroke(screen({x, b.y + b.h + 1}), screen({x, b.y - 1}), 8);
        w.StepSeconds(0.2);
    }
};
}  // namespace

// A sheet confirmed, undone and chosen again comes back from the pool cuttable.
// (Kept whole, so no offcut waits in the pool before it.)
TEST(StepLifecycle, ASheetTakenBackByUndoCanBeCutAgain) {
    CutPlayer p;
    ASSERT_NE(p.slice, nullptr);
    ASSERT_TRUE(p.Tap(p.hud->btnConfirmSlice.Get()));
    ASSERT_TRUE(p.WaitForTray(2));
    ASSERT_TRUE(p.Undo());
    ASSERT_TRUE(p.WaitForTray(2));
    p.Choose();
    ASSERT_TRUE(p.slice->slicer);
    EXPECT_TRUE(p.slice->slicer->enabled());
    p.Cut();
    EXPECT_EQ(p.slice->sliceNumber, 1);
}

// Undo in the middle of cutting closes the cut panel, hides the guides, undims the page,
// and a Confirm that comes later leaves the sheet undone in the pool.
TEST(StepLifecycle, UndoWhileCuttingEndsTheCut) {
    CutPlayer p;
    ASSERT_NE(p.slice, nullptr);
    p.Cut();
    engine::Transform* cut = p.level()->listTransformItem.back().bookTransform.Get();
    ASSERT_NE(cut, nullptr);
    engine::Ref<Item> piece(cut->gameObject().GetComponent<Item>());
    ASSERT_TRUE(piece);
    ASSERT_TRUE(p.Undo());
    p.w.StepSeconds(1);
    EXPECT_FALSE(p.hud->cvSlice->interactable);
    EXPECT_LT(p.hud->cvSlice->alpha, 0.05f);
    for (auto& guide : p.slice->guideList) EXPECT_FALSE(Active(guide.Get()));
    EXPECT_LT(PlayDimming(*p.level()), 0.05f);
    p.w.Post(EventID::ConfirmSlice);
    p.w.StepSeconds(1.5);
    ASSERT_TRUE(piece);
    EXPECT_FALSE(Active(piece.Get()));
    EXPECT_FALSE(piece->canDrag) << "the pooled sheet is not made movable";
    EXPECT_TRUE(p.PageMatchesRecords());
}

// A stamp tool left by Undo or Next goes with its step, and so does the seal copy waiting
// for it: the page holds only what was stamped. (A finger lifted anywhere stamps, so the
// tap on Next stamps first; a Next that comes without a finger does not.)
TEST(StepLifecycle, AnUnusedStampToolGoesWithItsStep) {
    struct Case {
        const char* name;
        std::function<void(PagePlayer&)> press;
        int stamped;
    };
    const Case cases[] = {
        {"undo tapped", [](PagePlayer& p) { EXPECT_TRUE(p.Undo()); }, 0},
        // The tap on Next is not the stamp's finger: nothing is stamped.
        {"next tapped", [](PagePlayer& p) { EXPECT_TRUE(p.Next()); }, 0},
        {"next without a finger", [](PagePlayer& p) { p.w.Post(EventID::NextStep); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagePlayer p(3);  // Level_4: the seals are the fourth step
        p.PlayTo(3);
        auto* seals = dynamic_cast<DoingStepSeals*>(p.step());
        ASSERT_NE(seals, nullptr);
        engine::Transform& page = *p.level()->bookInside;
        const int children = page.childCount();
        ASSERT_TRUE(p.TapFreeCell());
        p.w.StepSeconds(1.2);  // the tool has landed
        ASSERT_TRUE(Active(seals->itemWithAnimation.Get()));
        c.press(p);
        p.w.StepSeconds(2);
        EXPECT_FALSE(Active(seals->itemWithAnimation.Get()));
        EXPECT_EQ(page.childCount(), children + c.stamped);
        for (int i = 0; i < page.childCount(); ++i)
            EXPECT_TRUE(page.GetChild(i).gameObject().activeSelf()) << "no seal left unstamped";
        EXPECT_TRUE(p.PageMatchesRecords());
    }
}

// A choice unlocked by a video after its step was left stays with that step: it is not
// placed in the step now in play, and that step's saved record has it free.
TEST(StepLifecycle, AnUnlockBelongsToTheStepWhoseTrayAskedForIt) {
    PagePlayer p(4);  // Level_5: the animated pictures, with a locked heart, then the tape
    p.PlayTo(2);
    DoingStep* gif = p.step();
    ASSERT_TRUE(p.TapFreeCell());
    ASSERT_TRUE(p.WaitForTray(2));
    auto cells = SceneTargets::TrayCells(*p.hud);
    std::shared_ptr<ItemInfo> locked;
    for (SelectItem* cell : cells)
        if (cell->info && !cell->info->isFree) {
            locked = cell->info;
            ASSERT_TRUE(p.Tap(cell->button.Get()));
            break;
        }
    ASSERT_TRUE(locked);
    ASSERT_TRUE(p.hud->RewardPending());
    ASSERT_TRUE(p.Next());  // while the video plays, as the network gives it late
    ASSERT_TRUE(p.Until(
        [&] { return p.level()->currentStepIndex == 3 && p.level()->state() == States::IDLE; }));
    std::string unit;
    for (auto it = p.w.network->calls.rbegin(); it != p.w.network->calls.rend(); ++it)
        if (it->format == engine::AdFormat::Rewarded) {
            unit = it->unitId;
            break;
        }
    p.w.network->Fire(Kind::RewardReceived, engine::AdFormat::Rewarded, unit);
    p.w.network->Fire(Kind::Hidden, engine::AdFormat::Rewarded, unit);
    p.w.StepSeconds(1.5);
    EXPECT_TRUE(locked->isFree);
    for (auto& e : p.level()->listTransformItem) EXPECT_NE(e.stepIndex, 3) << "nothing taped";
    EXPECT_TRUE(p.w.Logged("not saved").empty());
    auto stage = p.w.data().CurrentStage();
    ASSERT_TRUE(stage && stage->saveStep);
    bool savedFree = false;
    for (auto& record : *stage->saveStep)
        if (record.index == 2 && record.step == gif->step && record.itemInfos)
            for (auto& info : *record.itemInfos)
                savedFree |= info.name == locked->name && info.isFree;
    EXPECT_TRUE(savedFree);
}

// A cut confirmed or restarted before its guide has shown leaves no guide behind: none
// shows later over the page, the piece or the tray.
TEST(StepLifecycle, ACutEndedBeforeItsGuideShowsLeavesNoGuide) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "Confirm" : "Restart");
        PagePlayer p(6);
        p.PlayTo(2);
        auto* slice = dynamic_cast<DoingStepSlice*>(p.step());
        ASSERT_NE(slice, nullptr);
        ASSERT_TRUE(p.TapFreeCell());
        engine::Button* button =
            confirm ? p.hud->btnConfirmSlice.Get() : p.hud->btnRestartSlice.Get();
        ASSERT_TRUE(p.Until([&] { return SceneTargets::TapPoint(*button).has_value(); }, 1));
        EXPECT_TRUE(SceneTargets::GuideStrokes().empty()) << "pressed before the guide shows";
        ASSERT_TRUE(p.Tap(button));
        ASSERT_TRUE(p.WaitForTray(2));
        p.w.StepSeconds(1.5);
        for (auto& guide : slice->guideList) EXPECT_FALSE(Active(guide.Get()));
    }
}

// Four finger cuts along the guide's lines and a Confirm leave the picture alone on the
// page: no border of its sheet, no offcut, no guide and no cutting line.
TEST(StepLifecycle, ACutAlongTheGuideLeavesOnlyThePicture) {
    CutPlayer p;
    ASSERT_NE(p.slice, nullptr);
    engine::Sliceable& sheet = *p.slice->slicer;
    const engine::UiRect whole =
        sheet.gameObject().GetComponent<engine::SpriteRenderer>()->LocalBounds();
    for (const game::Stroke& cut : SceneTargets::GuideStrokes()) {
        p.Stroke(cut.from, cut.to, 8);
        p.w.StepSeconds(0.2);
    }
    EXPECT_EQ(p.slice->sliceNumber, 4);
    ASSERT_TRUE(p.Tap(p.hud->btnConfirmSlice.Get()));
    ASSERT_TRUE(p.WaitForTray(2));

    Level& level = *p.level();
    std::vector<engine::Transform*> shown;
    for (int i = 0; i < level.bookInside->childCount(); ++i)
        if (Active(&level.bookInside->GetChild(i).gameObject()))
            shown.push_back(&level.bookInside->GetChild(i));
    ASSERT_EQ(shown.size(), 2u) << "the paper and the picture";
    auto* piece = shown.back()->gameObject().GetComponent<engine::Sliceable>();
    ASSERT_TRUE(piece && piece->IsCut());
    // Just inside every edge of what is kept the sheet shows its picture, not its cream.
    const engine::Rect kept = engine::Bounds(piece->polygon());
    const auto* sprite = piece->gameObject().GetComponent<engine::SpriteRenderer>();
    const engine::PixelBuffer art = p.device.ArtPixels(sprite->sprite.path, 500);
    ASSERT_FALSE(art.Empty());
    auto shows = [&](float fx, float fy) {  // a point of the kept part, by fractions of it
        const float x = (kept.x + kept.w * fx - whole.x) / whole.width;
        const float y = 1 - (kept.y + kept.h * fy - whole.y) / whole.height;
        return art.At(static_cast<int>(x * float(art.width)),
                      static_cast<int>(y * float(art.height)));
    };
    auto cream = [](engine::Rgba8 c) { return c.r > 245 && c.g > 236 && c.b > 223 && c.b < 243; };
    const float in = 3.f / 320;  // three pixels of the picture
    for (float along : {0.3f, 0.5f, 0.7f}) {
        SCOPED_TRACE(along);
        EXPECT_FALSE(cream(shows(in, along))) << "left";
        EXPECT_FALSE(cream(shows(1 - in, along))) << "right";
        EXPECT_FALSE(cream(shows(along, in))) << "bottom";
        EXPECT_FALSE(cream(shows(along, 1 - in))) << "top";
    }
    for (auto& guide : p.slice->guideList) EXPECT_FALSE(Active(guide.Get()));
    std::vector<engine::LineRenderer*> lines;
    p.scene->GetComponentsInChildren<engine::LineRenderer>(lines);
    for (auto* line : lines) EXPECT_TRUE(line->positions.empty() || !line->enabled());
    EXPECT_LT(PlayDimming(level), 0.05f);
    EXPECT_TRUE(p.PageMatchesRecords());
}
