#include <gtest/gtest.h>

#include "GestureLevel.h"
#include "engine/pagecurl/PageCurlBook.h"
#include "engine/slicing/Sliceable.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/FlowHooks.h"
#include "game/gameplay/steps/DoingStepPeel.h"
#include "game/gameplay/steps/DoingStepSlice.h"
#include "game/gameplay/steps/DoingStepTear.h"
#include "game/journal/PageInProgress.h"
#include "game/journal/PageSnapshot.h"
#include "game/util/ObjectPool.h"

using namespace game;
using engine::Vec2;

namespace {

// Screen points to grab `curl` near its bottom-right corner and to pull it left past the
// completion point (most of the way across), or short of it.
struct CurlDrag {
    Vec2 from, to;
};
CurlDrag AcrossCurl(GestureLevel& g, const engine::PageCurlBook& curl, bool farEnough) {
    auto* rt = dynamic_cast<const engine::RectTransform*>(&curl.transform());
    const engine::UiRect r = rt->rect();
    // A pull of 0.7 of the width completes, 0.45 falls back.
    Vec2 grab{r.x + r.width * 0.9f, r.y + r.height * 0.1f};
    Vec2 drop{r.x + r.width * (farEnough ? 0.2f : 0.45f), r.y + r.height * 0.1f};
    return {g.ScreenOf(curl.transform(), grab), g.ScreenOf(curl.transform(), drop)};
}

std::size_t Count(GestureLevel& g, EventID id) {
    return g.w.PostsOf(id).size();
}

bool Active(const engine::Transform* t) {
    return t && t->gameObject().activeInHierarchy();
}

}  // namespace

TEST(TearStep, PiecesTearLastChildFirstWithTheHandAfterEach) {
    GestureLevel g("levels/Level_6.json");
    ASSERT_NE(g.level, nullptr);
    g.PlayFirstTwoSteps();
    auto& tear = dynamic_cast<DoingStepTear&>(g.StepAt(2));
    g.w.Post(EventID::SelectMultipleItemDone, g.Choice(2, 0));
    g.Step();
    // Children Left, Top, Center, Right, Bottom: torn Bottom, Right, Top, Left.
    ASSERT_EQ(tear.paperPieces.size(), 4u);
    const char* order[] = {"Bottom", "Right", "Top", "Left"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(tear.paperPieces[i]->gameObject().name(), order[i]);
    ASSERT_TRUE(tear.centerPieces);
    EXPECT_EQ(tear.centerPieces->name(), "Center");
    g.StepSeconds(1.0);
    EXPECT_FALSE(Active(tear.hand.Get()));
    g.StepSeconds(0.3);  // 1.2 s after the sheet opened
    EXPECT_TRUE(Active(tear.hand.Get()));
    EXPECT_TRUE(g.Save("gestures/tear_start.png"));

    // Only the next piece reacts.
    CurlDrag wrong = AcrossCurl(g, *tear.paperPieces[3], true);
    g.Drag(wrong.from, wrong.to);
    g.StepSeconds(0.5);
    EXPECT_EQ(Count(g, EventID::CurlSuccess), 0u);
    EXPECT_EQ(tear.currentTearIndex, 0);

    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(order[i]);
        CurlDrag d = AcrossCurl(g, *tear.paperPieces[i], true);
        if (i == 1) {  // held half-way, for a look, then carried on
            g.Drag(d.from, d.from + (d.to - d.from) * 0.5f + Vec2{-30, -40}, 10, false);
            EXPECT_TRUE(g.Save("gestures/tear_mid.png"));
            g.Lift(d.from);
            g.StepSeconds(0.4);
            ASSERT_EQ(Count(g, EventID::CurlSuccess), i);
        }
        g.Drag(d.from, d.to);
        g.StepSeconds(0.45);  // the turn finishes
        EXPECT_EQ(Count(g, EventID::CurlSuccess), i + 1);
        EXPECT_EQ(tear.currentTearIndex, static_cast<int>(i) + 1);
        EXPECT_FALSE(tear.paperPieces[i]->gameObject().activeSelf());
        if (i < 3) {
            g.StepSeconds(0.25);
            EXPECT_TRUE(Active(tear.hand.Get())) << "0.2 s after a torn piece";
        }
    }
    EXPECT_FALSE(Active(tear.hand.Get()));
    EXPECT_FALSE(tear.centerPieces->activeSelf());
    EXPECT_EQ(Count(g, EventID::TearSuccess), 1u);
    g.StepSeconds(0.2);
    // The card is placed once, with its record, and the tray is back.
    ASSERT_EQ(g.level->listTransformItem.size(), 3u);  // the cover, the paper and the card
    EXPECT_EQ(g.level->listTransformItem.back().bookTransform->parent(), g.level->bookInside.Get());
    EXPECT_EQ(g.w.logs().Count(engine::LogLevel::Warning), 0);
}

struct PeelLevel : GestureLevel {
    DoingStepPeel* peel = nullptr;
    PeelLevel() : GestureLevel("levels/Level_6.json") {
        PlayFirstTwoSteps();
        w.Post(EventID::NextStep);  // past the tear step, to the stickers
        StepUntil([&] {
            return level->currentStepIndex == 3 && Count(*this, EventID::SelectMultipleItem) > 1;
        });
        peel = dynamic_cast<DoingStepPeel*>(&StepAt(3));
    }
    CurlBook& Curl(int i) { return *peel->listSticker.at(std::size_t(i))->sticker; }
};

TEST(PeelStep, OnlyTheChosenStickerPeelsAndAShortReleasePostsNothing) {
    PeelLevel g;
    ASSERT_NE(g.peel, nullptr);
    g.w.Post(EventID::SelectMultipleItemDone, g.Choice(3, 1));
    // The sheet drops in and the hand shows where the drag it shows starts.
    ASSERT_TRUE(g.StepUntil([&] { return Active(g.peel->hand.Get()); }, 1.5));
    auto pull = g.Curl(1).HintPull();
    ASSERT_TRUE(pull);
    engine::Vec3 at = g.Curl(1).transform().TransformPoint(pull->from) + g.peel->offset;
    EXPECT_NEAR(g.peel->hand->position().x, at.x, 0.5f);
    EXPECT_NEAR(g.peel->hand->position().y, at.y, 0.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.Curl(i).interactable, i == 1);
        EXPECT_EQ(Active(g.Curl(i).FirstSheetImage()), i == 1) << "only the chosen picture shows";
        EXPECT_EQ(Active(g.Curl(i).redPieces.Get()), i == 1);
    }
    // A locked sticker does not move.
    CurlDrag locked = AcrossCurl(g, g.Curl(0), true);
    g.Drag(locked.from, locked.to);
    EXPECT_EQ(g.Curl(0).phase(), engine::PageCurlBook::Phase::Idle);
    // Short of the completion point: it falls back, nothing is posted, the hand stays.
    CurlDrag shortDrag = AcrossCurl(g, g.Curl(1), false);
    g.Drag(shortDrag.from, shortDrag.to + Vec2{10, -110}, 12, false);
    EXPECT_FALSE(Active(g.peel->hand.Get())) << "the hand stands aside under the finger";
    EXPECT_TRUE(g.Save("gestures/peel_mid_curl.png"));
    g.Lift(shortDrag.to);
    g.StepSeconds(0.5);
    EXPECT_EQ(Count(g, EventID::CurlSuccess), 0u);
    EXPECT_EQ(g.Curl(1).currentSheet(), 0);
    EXPECT_TRUE(Active(g.peel->hand.Get()));
    // Past it: exactly one success, the sheet goes, the sticker lands on the page.
    CurlDrag d = AcrossCurl(g, g.Curl(1), true);
    g.Drag(d.from, d.to);
    g.StepSeconds(0.6);
    EXPECT_EQ(Count(g, EventID::CurlSuccess), 1u);
    EXPECT_EQ(Count(g, EventID::TearSuccess), 1u);
    EXPECT_FALSE(Active(g.peel->hand.Get()));
    EXPECT_FALSE(g.peel->peelCanvasGroup->gameObject().activeSelf());
    engine::Transform* placed = g.level->listTransformItem.back().bookTransform.Get();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject().GetComponent<engine::SpriteRenderer>()->sprite.path,
              g.Choice(3, 1)->spr.path);
    // Its origin is where it was placed, so a lift does not snap it elsewhere.
    auto* item = placed->gameObject().GetComponent<Item>();
    EXPECT_EQ(item->originPos.xy(), placed->position().xy());
}

TEST(PeelStep, ACurlFinishedBeforeTheHandLeavesNoHand) {
    PeelLevel g;
    g.w.Post(EventID::SelectMultipleItemDone, g.Choice(3, 0));
    g.StepSeconds(0.5);  // the sheet is in place
    CurlDrag d = AcrossCurl(g, g.Curl(0), true);
    g.Drag(d.from, d.to, 6);
    g.StepSeconds(0.4);
    ASSERT_EQ(Count(g, EventID::CurlSuccess), 1u);
    g.StepSeconds(1.0);  // past the 1.2 s the hand would have waited
    EXPECT_FALSE(Active(g.peel->hand.Get()));
    // Choosing it again resets it to unpeeled and it peels again, adding a second copy.
    g.w.Post(EventID::SelectMultipleItemDone, g.Choice(3, 0));
    g.StepSeconds(1.3);
    EXPECT_EQ(g.Curl(0).currentSheet(), 0);
    CurlDrag again = AcrossCurl(g, g.Curl(0), true);
    g.Drag(again.from, again.to);
    g.StepSeconds(1.0);
    EXPECT_EQ(Count(g, EventID::CurlSuccess), 2u);
    EXPECT_EQ(g.level->listTransformItem.size(), 4u);
}

TEST(PeelStep, CurlSuccessOfAnotherStepIsIgnored) {
    PeelLevel g;
    g.peel->isCurrent = false;
    const std::size_t before = Count(g, EventID::TearSuccess);
    g.w.Post(EventID::CurlSuccess);
    EXPECT_EQ(Count(g, EventID::TearSuccess), before);
}

struct SliceLevel : GestureLevel {
    DoingStepSlice* slice = nullptr;
    SliceLevel() : GestureLevel("levels/Level_7.json") {
        PlayFirstTwoSteps();
        slice = dynamic_cast<DoingStepSlice*>(&StepAt(2));
        w.Post(EventID::SelectMultipleItemDone, Choice(2, 0));
        FlowHooks::Get().cutLineDrawing.Invoke(
            true);  // what the level loader does on a slice choice
        StepSeconds(1.2);
    }
    engine::Sliceable& Piece() { return *slice->slicer; }
    // A finger's cut across the piece, top to bottom at a fraction of its width from the
    // left, or left to right at a fraction of its height from the top.
    void CutAtX(float fraction) { Cut(fraction, true); }
    void CutAtY(float fraction) { Cut(fraction, false); }
    void Cut(float fraction, bool vertical) {
        engine::Rect b = engine::Bounds(Piece().polygon());
        const engine::Transform& t = Piece().transform();
        float x = b.x + b.w * fraction, y = b.y + b.h * (1 - fraction);
        Vec2 from = vertical ? Vec2{x, b.y + b.h + 1} : Vec2{b.x - 1, y};
        Vec2 to = vertical ? Vec2{x, b.y - 1} : Vec2{b.x + b.w + 1, y};
        Drag(ScreenOfWorld(t.TransformPoint(from).xy()), ScreenOfWorld(t.TransformPoint(to).xy()),
             8);
    }
};

TEST(SliceStep, ACutKeepsTheBiggerPieceWithOneRecord) {
    SliceLevel g;
    ASSERT_NE(g.slice, nullptr);
    ASSERT_EQ(Count(g, EventID::StartSlice), 1u);
    const std::size_t records = g.level->listTransformItem.size();
    const float whole = engine::Area(g.Piece().polygon());
    g.CutAtX(0.3f);
    EXPECT_EQ(g.slice->sliceNumber, 1);
    EXPECT_NEAR(engine::Area(g.Piece().polygon()), whole * 0.7f, whole * 0.02f);
    EXPECT_EQ(g.level->listTransformItem.size(), records);
    EXPECT_EQ(g.level->listTransformItem.back().bookTransform.Get(), &g.Piece().transform());
    int shown = 0;
    for (int i = 0; i < g.level->bookInside->childCount(); ++i)
        shown += g.level->bookInside->GetChild(i).gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);  // the paper and the kept piece
    for (float f : {0.8f, 0.5f, 0.6f}) g.CutAtX(f);
    EXPECT_EQ(g.slice->sliceNumber, 4);
    for (auto& guide : g.slice->guideList) EXPECT_FALSE(guide->activeSelf());
    // Confirm: no more cuts; the piece moves and the tray is back.
    g.w.Post(EventID::ConfirmSlice);
    g.StepSeconds(1.1);
    EXPECT_FALSE(g.Piece().enabled());
    EXPECT_TRUE(g.slice->slicer->gameObject().GetComponent<Item>()->canDrag);
    EXPECT_EQ(g.w.PostsOf(EventID::CanUndo).back().param.AsBool(), true);
}

// Records can come after the piece's own (a step gone back to, a late record of another
// item): a cut still replaces the piece's record where it stands, and no record is left on
// a piece gone back to the pool.
TEST(SliceStep, ACutReplacesThePiecesRecordWhereverItStands) {
    SliceLevel g;
    ASSERT_NE(g.slice, nullptr);
    auto& records = g.level->listTransformItem;
    ASSERT_FALSE(records.empty());
    const std::size_t piecesRecord = records.size() - 1;
    records.push_back(records.front());  // a record after the piece's
    const std::size_t count = records.size();
    for (float f : {0.3f, 0.6f}) g.CutAtX(f);
    ASSERT_EQ(records.size(), count);
    EXPECT_EQ(records[piecesRecord].bookTransform.Get(), &g.Piece().transform());
    for (const ItemBookTransform& r : records) {
        ASSERT_NE(r.bookTransform.Get(), nullptr);
        EXPECT_TRUE(r.bookTransform->gameObject().activeSelf());
    }
}

TEST(SliceStep, CutsAlongTheGuideLeaveThePicture) {
    SliceLevel g;
    EXPECT_TRUE(g.slice->guideList[0]->activeSelf());
    EXPECT_TRUE(g.Save("gestures/slice_guide.png"));
    // The guide's lines: x 90 and 410 of the 500-pixel sheet, y 115 and 525 of 640.
    g.CutAtX(90.f / 500);
    g.CutAtX((410.f - 90) / (500 - 90));
    g.CutAtY(115.f / 640);
    g.CutAtY((525.f - 115) / (640 - 115));
    // The traced sheet stops short of its shadow, so the fractions land within a few pixels.
    EXPECT_NEAR(engine::Area(g.Piece().polygon()), 3.2f * 4.1f, 0.8f);
    EXPECT_TRUE(g.Save("gestures/slice_after_cuts.png"));
    g.w.Post(EventID::ConfirmSlice);
    g.StepSeconds(1.1);
    EXPECT_TRUE(g.Save("gestures/slice_confirmed.png"));
    g.Piece().transform().localScale({2.7f, 2.7f, 1});  // pinched up: no seam may show
    g.Piece().transform().localEulerAngles({0, 0, 7});
    EXPECT_TRUE(g.Save("gestures/slice_zoomed.png"));
}

TEST(SliceStep, ACutIntoThreeKeepsTheLargestAndRestartRestoresThePool) {
    SliceLevel g;
    engine::GameObject* tpl = &g.slice->item->gameObject();
    const std::size_t records = g.level->listTransformItem.size();
    const int spawned = ObjectPool::CountSpawned(tpl);
    // A U-shaped sheet: a cut across both arms makes three pieces.
    engine::Sliceable& piece = g.Piece();
    piece.outline = {{-2, -3}, {2, -3}, {2, 3}, {1, 3}, {1, -1}, {-1, -1}, {-1, 3}, {-2, 3}};
    piece.ResetCut();
    const engine::Transform& t = piece.transform();
    Vec2 left = t.TransformPoint({-3, 1, 0}).xy(), right = t.TransformPoint({3, 1, 0}).xy();
    g.Drag(g.ScreenOfWorld(left), g.ScreenOfWorld(right), 8);
    EXPECT_EQ(g.slice->sliceNumber, 1);
    EXPECT_NEAR(engine::Area(g.Piece().polygon()), 12, 0.05f);  // the base with its stubs
    EXPECT_EQ(ObjectPool::CountSpawned(tpl), spawned);          // the two arms went back
    EXPECT_EQ(g.level->listTransformItem.size(), records);
    // Restart: the tray returns and the level's undo takes the piece back.
    g.w.Post(EventID::RestartSlice);
    g.StepSeconds(0.6);
    EXPECT_EQ(Count(g, EventID::UndoStep), 1u);
    EXPECT_EQ(ObjectPool::CountSpawned(tpl), spawned - 1);
    EXPECT_EQ(g.level->listTransformItem.size(), records - 1);
    EXPECT_TRUE(g.w.Logged("ERROR gameObject count").empty());
}

// A page rebuilt on resuming shows its cut pieces as they were, and they are the page's:
// the cuts of the next picture do not go through them.
TEST(SliceStep, APieceOnAResumedPageIsNotCutAgain) {
    PageInProgress kept;
    {
        SliceLevel g;
        g.CutAtX(0.3f);
        g.w.Post(EventID::ConfirmSlice);
        g.StepSeconds(1.1);
        kept = TakePage(*g.level);
    }
    GestureLevel h("levels/Level_7.json");
    ASSERT_NE(h.level, nullptr);
    int placed = -1;
    engine::Connection resume = Level::hooks().resumePage.AddListener(
        [&](Level& level) { placed = RebuildPage(level, kept); });
    ASSERT_TRUE(h.StepUntil([&] { return !h.w.PostsOf(EventID::SelectMultipleItem).empty(); }));
    auto& records = h.level->listTransformItem;
    ASSERT_FALSE(records.empty());
    engine::Transform& restored = *records.back().bookTransform;
    auto* restoredPiece = restored.gameObject().GetComponent<engine::Sliceable>();
    ASSERT_NE(restoredPiece, nullptr);
    ASSERT_TRUE(restoredPiece->IsCut());
    const engine::Polygon shape = restoredPiece->polygon();

    // Another picture over it, cut through the middle of both.
    h.w.Post(EventID::SelectMultipleItemDone, h.Choice(2, 1));
    FlowHooks::Get().cutLineDrawing.Invoke(true);
    h.StepSeconds(1.2);
    auto* slice = dynamic_cast<DoingStepSlice*>(&h.StepAt(2));
    ASSERT_TRUE(slice && slice->slicer);
    const engine::Transform& t = slice->slicer->transform();
    const engine::Rect b = engine::Bounds(slice->slicer->polygon());
    const float x = b.x + b.w * 0.6f;
    h.Drag(h.ScreenOfWorld(t.TransformPoint({x, b.y + b.h + 1, 0}).xy()),
           h.ScreenOfWorld(t.TransformPoint({x, b.y - 1, 0}).xy()), 8);
    EXPECT_EQ(slice->sliceNumber, 1);
    EXPECT_EQ(restoredPiece->polygon(), shape) << "the kept piece was cut again";
    int shown = 0;
    for (int i = 0; i < h.level->bookInside->childCount(); ++i) {
        const engine::GameObject& child = h.level->bookInside->GetChild(i).gameObject();
        shown += child.activeSelf() && child.GetComponent<Item>() ? 1 : 0;
    }
    EXPECT_EQ(shown, static_cast<int>(records.size()) - 1) << "every item but the cover";
}

TEST(SliceStep, PanelEventsReachOnlyTheCurrentStep) {
    GestureLevel g("levels/Level_7.json");
    g.PlayFirstTwoSteps();
    g.StepAt(2).isCurrent = false;
    const std::size_t trays = Count(g, EventID::SelectMultipleItem);
    g.w.Post(EventID::RestartSlice);
    g.w.Post(EventID::ConfirmSlice);
    g.StepSeconds(1.2);
    EXPECT_EQ(Count(g, EventID::UndoStep), 0u);
    EXPECT_EQ(Count(g, EventID::SelectMultipleItem), trays);
}

TEST(PeelStep, ASingleChoiceSheetCanBePeeled) {
    GestureLevel g("levels/Level_6.json");
    auto& peel = dynamic_cast<DoingStepPeel&>(g.StepAt(3));
    peel.stepInsertType = StepInsertType::SINGLE;
    g.PlayFirstTwoSteps();
    g.w.Post(EventID::NextStep);
    CurlBook& first = *peel.listSticker.at(0)->sticker;
    ASSERT_TRUE(g.StepUntil([&] { return first.interactable; }, 3)) << "the sticker unlocks";
    g.StepSeconds(0.3);
    const std::size_t trays = Count(g, EventID::SelectItem);
    CurlDrag d = AcrossCurl(g, first, true);
    g.Drag(d.from, d.to);
    g.StepSeconds(0.6);
    EXPECT_EQ(Count(g, EventID::CurlSuccess), 1u);
    EXPECT_TRUE(peel.item->gameObject().activeSelf());
    EXPECT_EQ(Count(g, EventID::SelectItem), trays + 1);  // the single tray opens
}

namespace {

// Tears every piece of the current sheet, next piece first.
void TearAll(GestureLevel& g, DoingStepTear& tear) {
    g.StepSeconds(0.8);
    for (auto& piece : tear.paperPieces) {
        CurlDrag d = AcrossCurl(g, *piece, true);
        g.Drag(d.from, d.to);
        g.StepSeconds(0.45);
    }
}

// Peels the sticker of `choice` once the sheet has dropped in.
void Peel(GestureLevel& g, DoingStepPeel& peel, int choice) {
    g.w.Post(EventID::SelectMultipleItemDone, g.Choice(3, choice));
    g.StepSeconds(1.0);
    CurlDrag d = AcrossCurl(g, *peel.listSticker.at(std::size_t(choice))->sticker, true);
    g.Drag(d.from, d.to);
    g.StepSeconds(1.0);
}

void Finish(GestureLevel& g, std::size_t pageChildren) {
    g.w.Post(EventID::NextStep);
    ASSERT_TRUE(g.StepUntil([&] { return !g.w.PostsOf(EventID::WinLevel).empty(); }, 6));
    int shown = 0;
    for (int i = 0; i < g.level->bookInside->childCount(); ++i)
        shown += g.level->bookInside->GetChild(i).gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(pageChildren));
    EXPECT_EQ(g.w.logs().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(g.w.logs().Count(engine::LogLevel::Error), 0);
}

}  // namespace

TEST(GestureLevels, TheTearAndPeelLevelPlaysToTheWinScreen) {
    GestureLevel g("levels/Level_6.json");
    g.PlayFirstTwoSteps();
    auto& tear = dynamic_cast<DoingStepTear&>(g.StepAt(2));
    g.w.Post(EventID::SelectMultipleItemDone, g.Choice(2, 1));
    TearAll(g, tear);
    ASSERT_EQ(Count(g, EventID::TearSuccess), 1u);
    g.StepSeconds(0.6);
    g.w.Post(EventID::NextStep);
    ASSERT_TRUE(g.StepUntil([&] { return g.level->currentStepIndex == 3; }));
    g.StepSeconds(1.5);
    auto& peel = dynamic_cast<DoingStepPeel&>(g.StepAt(3));
    Peel(g, peel, 0);
    Peel(g, peel, 2);
    EXPECT_TRUE(g.Save("gestures/level6_stickers.png"));
    Finish(g, 4);  // the paper, the card and two stickers
    EXPECT_TRUE(g.Save("gestures/level6_win.png"));
}

TEST(GestureLevels, TheSliceAndPeelLevelPlaysToTheWinScreen) {
    SliceLevel g;
    for (float f : {0.18f, 0.76f}) g.CutAtX(f);
    for (float f : {0.17f, 0.75f}) g.CutAtY(f);
    g.w.Post(EventID::ConfirmSlice);
    g.StepSeconds(1.2);
    FlowHooks::Get().cutLineDrawing.Invoke(false);  // the tray is open again
    g.w.Post(EventID::NextStep);
    ASSERT_TRUE(g.StepUntil([&] { return g.level->currentStepIndex == 3; }));
    g.StepSeconds(1.5);
    Peel(g, dynamic_cast<DoingStepPeel&>(g.StepAt(3)), 1);
    Finish(g, 3);  // the paper, the cut picture and a sticker
    EXPECT_TRUE(g.Save("gestures/level7_win.png"));
}
