/*
 * Drives a page-curling book in a headless world and checks when a sheet turns, when it falls back
 * and what shows meanwhile. CurlScene builds a canvas with stacked sheets and a curl component
 * that counts its callbacks; a test then moves it by raw touches, by Grab, DragTo and Release, or
 * by Turn and TurnBack. Touches take effect in the next Step, and an animation needs enough
 * StepSeconds to run out before its outcome is read. Positions are in the sheet's local space and
 * pass through Screen before they become touches.
 */
#include "engine/pagecurl/PageCurlBook.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "support/HeadlessWorld.h"
#include "support/UiBuild.h"

namespace {
using engine::PageCurlBook;
using engine::Vec2;

// The overrides just count, so a test can tell a finished turn from a fall back without watching
// the animation.
class CountingCurl : public PageCurlBook {
public:
    int dragged = 0, completed = 0, fellBack = 0;

protected:
    void OnCurlDragging() override { ++dragged; }
    void OnTurnCompleted() override { ++completed; }
    void OnFallenBack() override { ++fellBack; }
};

// A 200 x 100 sheet (local x in [-100, 100], y in [-50, 50]) with one or more sheets.
struct CurlScene {
    // Declared first, so the world exists before the constructor body adds objects to it. The
    // pointers below own nothing and point into that world.
    HeadlessWorld w;
    CountingCurl* curl = nullptr;
    std::vector<engine::Transform*> fronts;

    explicit CurlScene(int sheets = 1) {
        auto& canvas = uibuild::OverlayCanvas();
        auto& sheet = uibuild::Ui("Sheet", &canvas.transform(), {200, 100});
        curl = &sheet.gameObject().AddComponent<CountingCurl>();
        for (int i = 0; i < sheets; ++i) {
            auto& front = uibuild::Ui("Front", &sheet, {200, 100});
            front.gameObject().AddComponent<engine::Image>();
            auto& back = uibuild::Ui("Back", &sheet, {200, 100});
            back.gameObject().AddComponent<engine::Image>();
            // A sheet is the pair fronts[i] and backs[i], so both lists must grow together.
            curl->fronts.emplace_back(&front);
            curl->backs.emplace_back(&back);
            fronts.push_back(&front);
        }
        // Steps after the lists are filled, so the component's first frame already has its sheets.
        w.Step();
    }
    Vec2 Screen(Vec2 local) const {
        return engine::Canvas::LocalToScreen(curl->transform()).Apply(local);
    }
    // Gives null when the named child of "Curl" does not exist, so callers check it before reading
    // indices.
    engine::MeshImage* Mesh(const char* name) const {
        engine::Transform* t = curl->transform().Find(std::string("Curl/") + name);
        return t ? t->gameObject().GetComponent<engine::MeshImage>() : nullptr;
    }
};

TEST(PageCurlBook, AFingerFoldsTheSheetAndAShortReleaseFallsBack) {
    CurlScene s;
    auto& raw = s.w.engine().input().raw;
    raw.TouchDown(3, s.Screen({90, -40}));
    s.w.Step();
    ASSERT_EQ(s.curl->phase(), PageCurlBook::Phase::Dragging);
    EXPECT_FALSE(s.fronts[0]->gameObject().activeSelf());  // drawn by the curl meshes now
    raw.TouchMove(3, s.Screen({20, -40}));
    s.w.Step();
    // The corner (100, -50) follows the finger: the fold halves the way from it.
    EXPECT_NEAR(s.curl->curlPoint().x, 30, 1e-3f);
    const engine::CurlFold& fold = s.curl->fold();
    // Folding moves paper but loses none: the flat part and the flap together keep the sheet's
    // 20000 square units.
    EXPECT_NEAR(engine::Area(fold.front) + engine::Area(fold.flap), 200 * 100, 1);
    EXPECT_FALSE(fold.shadow.empty());
    for (const char* name : {"CurlFront", "CurlFoldShadow", "CurlFlap"}) {
        engine::MeshImage* m = s.Mesh(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_FALSE(m->indices.empty()) << name;
    }
    raw.TouchUp(3, s.Screen({20, -40}));
    s.w.StepSeconds(0.4);
    EXPECT_EQ(s.curl->phase(), PageCurlBook::Phase::Idle);
    EXPECT_EQ(s.curl->currentSheet(), 0);
    EXPECT_EQ(s.curl->fellBack, 1);
    EXPECT_EQ(s.curl->completed, 0);
    EXPECT_GT(s.curl->dragged, 0);
    EXPECT_TRUE(s.fronts[0]->gameObject().activeSelf());
    // The mesh object outlives the curl; its indices are emptied, which is why Mesh can be
    // dereferenced here.
    EXPECT_TRUE(s.Mesh("CurlFront")->indices.empty());
}

TEST(PageCurlBook, APullMostOfTheWayAcrossInAnyDirectionTurnsTheSheet) {
    struct Case {
        const char* what;
        Vec2 grab, pull;
        bool completes;
    };
    // The sheet is 200 wide and 100 high; a turn needs 0.6 of its reach along the pull.
    const float d = std::sqrt(0.5f);
    // Sideways the limit is 0.6 * 200 = 120, so a pull of 130 turns and 110 falls back; downwards
    // it is 0.6 * 100 = 60, so 70 turns and 50 does not. The factor d keeps a diagonal pull's
    // length at the number written, 100 or 70.
    const Case cases[] = {
        {"left along the bottom", {90, -40}, {-130, 0}, true},
        {"left, short", {90, -40}, {-110, 0}, false},
        {"down from the top", {90, 40}, {0, -70}, true},
        {"down, short", {90, 40}, {0, -50}, false},
        {"diagonally from the middle", {0, 0}, {-100 * d, -100 * d}, true},
        {"diagonally, short", {0, 0}, {-70 * d, -70 * d}, false},
        {"up-right from the bottom left", {-90, -40}, {100 * d, 100 * d}, true},
        {"right from the right edge lifts the left", {90, -40}, {150, 0}, true},
        {"a jiggle", {90, -40}, {-4, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurlScene s;
        ASSERT_TRUE(s.curl->Grab(c.grab));
        s.curl->DragTo(c.grab + c.pull);
        const float needed = s.curl->TurnDistance(c.grab, c.pull);
        // Checks the table against TurnDistance before the release, so a wrong limit shows up
        // apart from a wrong animation.
        EXPECT_EQ(std::hypot(c.pull.x, c.pull.y) >= needed, c.completes);
        s.curl->Release();
        s.w.StepSeconds(0.5);
        EXPECT_EQ(s.curl->completed, c.completes ? 1 : 0);
        EXPECT_EQ(s.curl->currentSheet(), c.completes ? 1 : 0);
    }
}

TEST(PageCurlBook, CurrentSheetIsClampedAndShowsItsFront) {
    CurlScene s(3);
    s.curl->firstFlippable = 1;
    // The range runs from firstFlippable to the number of sheets: -4 becomes 1, and 9 becomes 3,
    // which means that no front is left to show.
    s.curl->currentSheet(-4);
    EXPECT_EQ(s.curl->currentSheet(), 1);
    EXPECT_TRUE(s.fronts[1]->gameObject().activeSelf());
    EXPECT_FALSE(s.fronts[0]->gameObject().activeSelf());
    s.curl->currentSheet(9);
    EXPECT_EQ(s.curl->currentSheet(), 3);
    for (auto* f : s.fronts) EXPECT_FALSE(f->gameObject().activeSelf());
    EXPECT_FALSE(s.curl->Grab({90, -40}));  // every sheet turned
    s.curl->interactable = false;
    // Goes back to a sheet that could be grabbed, so the Idle phase below can come from
    // interactable alone.
    s.curl->currentSheet(1);
    auto& raw = s.w.engine().input().raw;
    raw.TouchDown(1, s.Screen({90, -40}));
    s.w.Step();
    EXPECT_EQ(s.curl->phase(), PageCurlBook::Phase::Idle);  // switched off
}

// Code turns a sheet as a finished drag would, and brings it back as the same turn played
// backwards; neither while a curl is under way, nor past either end.
TEST(PageCurlBook, TurnAndTurnBackAreAnimatedCurls) {
    CurlScene s(2);
    // Both times are set below the 0.4 seconds stepped later, so either animation has ended when
    // its result is read.
    s.curl->turnSeconds = 0.3f;
    s.curl->fallBackSeconds = 0.3f;
    EXPECT_FALSE(s.curl->TurnBack()) << "nothing turned yet";
    ASSERT_TRUE(s.curl->Turn());
    EXPECT_EQ(s.curl->phase(), PageCurlBook::Phase::Turning);
    EXPECT_FALSE(s.curl->Turn()) << "one turn at a time";
    s.w.Step();
    EXPECT_TRUE(s.fronts[1]->gameObject().activeSelf()) << "the next sheet shows under the curl";
    s.w.StepSeconds(0.4);
    EXPECT_EQ(s.curl->currentSheet(), 1);
    EXPECT_EQ(s.curl->completed, 1);

    ASSERT_TRUE(s.curl->TurnBack());
    // The index goes back as soon as the turn back starts, while the sheet is still curled.
    EXPECT_EQ(s.curl->currentSheet(), 0);
    s.w.Step();
    // The corner rests at x = 100 when the sheet lies flat.
    EXPECT_NE(s.curl->curlPoint().x, 100) << "the sheet comes back curled, not flat at once";
    EXPECT_FALSE(s.fronts[0]->gameObject().activeSelf());
    s.w.StepSeconds(0.4);
    EXPECT_EQ(s.curl->phase(), PageCurlBook::Phase::Idle);
    EXPECT_TRUE(s.fronts[0]->gameObject().activeSelf());
    EXPECT_FALSE(s.fronts[1]->gameObject().activeSelf());

    s.curl->currentSheet(2);
    EXPECT_FALSE(s.curl->Turn()) << "every sheet turned";
}

}  // namespace
