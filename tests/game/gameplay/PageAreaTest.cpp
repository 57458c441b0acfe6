/*
 * Checks that things put on a level's page stay on it and do not pile up. The first test calls the
 * spot search directly with plain rectangles; the other two play real levels, then compare the
 * world bounds of the placed pictures with those of the page. All of them rest on the same small
 * rectangle helpers, where a rectangle is its lowest corner plus a size.
 */
#include "game/gameplay/level/PageArea.h"

#include <gtest/gtest.h>

#include "GestureLevel.h"
#include "PagePlayer.h"
#include "engine/scene2d/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::UiRect;
using engine::Vec2;
using namespace game;

namespace {

float Overlap(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides must be positive: rectangles apart on both axes would otherwise multiply two
    // negatives into a false overlap. Two 2x2 boxes centred 1.6 apart on x share 0.4 by 2, so 0.8.
    return w > 0 && h > 0 ? w * h : 0;
}

bool Within(const UiRect& outer, const UiRect& inner) {
    // The slack lets a box that touches the edge pass despite float rounding.
    constexpr float e = 1e-3f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

UiRect Around(Vec2 c, Vec2 size) {
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

}  // namespace

TEST(PageArea, FreeSpotsAreNearTheWantedPlaceOnThePageAndClearOfOthers) {
    const UiRect page{-5, -7, 10, 14};
    const Vec2 size{2, 2};
    struct Case {
        const char* what;
        Vec2 wanted;
        std::vector<UiRect> taken;
    };
    const Case cases[] = {
        {"an empty page keeps the place", {1, 1}, {}},
        {"over the edge comes back on", {4.8f, -7.5f}, {}},
        {"a taken place moves aside", {0, 0}, {Around({0, 0}, size)}},
        {"two taken, beside both", {0, 0}, {Around({0, 0}, size), Around({1.6f, 0}, size)}},
        {"by the edge, aside and on", {4, 6}, {Around({4, 6}, size)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 at = PageArea::FreeSpot(page, c.wanted, size, c.taken);
        const UiRect box = Around(at, size);
        EXPECT_TRUE(Within(page, box));
        for (const UiRect& t : c.taken) {
            // A 2x2 box has area 4, so up to 0.6 may be covered: a shift of 1.7 along one axis is
            // enough, leaving 0.3 by 2.
            EXPECT_LE(Overlap(box, t), 0.15f * 4 + 1e-3f);
        }
        // Only a free place that already fits must come back unchanged; {4.8, -7.5} has nothing in
        // its way but sticks out over two edges.
        if (c.taken.empty() && Within(page, Around(c.wanted, size))) {
            EXPECT_NEAR(at.x, c.wanted.x, 1e-4f);
            EXPECT_NEAR(at.y, c.wanted.y, 1e-4f);
        }
        EXPECT_LT(std::hypot(at.x - c.wanted.x, at.y - c.wanted.y), 3.5f) << "nearby";
    }
    // A page with no room left: the wanted place, kept on the page.
    std::vector<UiRect> full{page};
    // With the whole page taken no spot can meet the overlap limit, so only staying on the page is
    // checked.
    const Vec2 at = PageArea::FreeSpot(page, {9, 0}, size, full);
    EXPECT_TRUE(Within(page, Around(at, size)));
}

// Level_1's cards, all three taken from the tray as a player does: none lands on another,
// and one carried far off the page by a finger stays on it.
TEST(PageArea, PlacedCardsTakeFreeSpotsAndADragStaysOnThePage) {
    PagePlayer p(0);
    p.PlayTo(2);
    Level& level = *p.level();
    std::vector<engine::SpriteRenderer*> placed;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(p.WaitForTray(2));
        ASSERT_TRUE(p.TapCell(static_cast<std::size_t>(i)));
        p.w.StepSeconds(1.2);
        // The newest placement is the last record, so this must be read before another card is
        // placed.
        auto* r = level.listTransformItem.back()
                      .bookTransform->gameObject()
                      .GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        placed.push_back(r);
    }
    const UiRect page = PageArea::WorldBounds(
        *level.bookInside->gameObject().GetComponent<engine::SpriteRenderer>());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const UiRect a = PageArea::WorldBounds(*placed[i]);
        EXPECT_TRUE(Within(page, a)) << i;
        for (std::size_t j = 0; j < i; ++j) {
            const UiRect b = PageArea::WorldBounds(*placed[j]);
            // Measured against the smaller card, so a small one cannot be mostly hidden under a
            // large one.
            EXPECT_LE(Overlap(a, b), 0.2f * std::min(a.width * a.height, b.width * b.height))
                << i << " on " << j;
        }
    }
    ASSERT_TRUE(p.WaitForTray(2));
    engine::Camera* camera = engine::Camera::main();
    const UiRect card = PageArea::WorldBounds(*placed.back());
    // Touches are given in screen pixels, while the bounds are in world units.
    const Vec2 from = camera->WorldToScreenPoint({card.center().x, card.center().y, 0}).xy();
    auto& raw = p.w.engine().input().raw;
    raw.TouchDown(3, from);
    p.w.Step();
    // Checked on each frame, not just at the end, so a card that leaves the page and snaps back on
    // release would fail.
    for (int i = 1; i <= 20; ++i) {
        raw.TouchMove(3, from + Vec2{25.f * i, 10.f * i});  // well past the right edge
        p.w.Step();
        EXPECT_TRUE(Within(page, PageArea::WorldBounds(*placed.back()))) << "frame " << i;
    }
    raw.TouchUp(3, from + Vec2{500, 200});
    p.w.StepSeconds(0.5);
    const UiRect after = PageArea::WorldBounds(*placed.back());
    EXPECT_TRUE(Within(page, after));
    // Guards against a card that stays on the page merely because it never moved.
    EXPECT_GT(after.center().x, card.center().x) << "it moved as far as the page goes";
}

// Level_5's animated pictures, each put on the page: every pose of every one (the cat's
// tail as it swings) stays on the page.
TEST(PageArea, AnimatedPicturesMoveInsideThePage) {
    GestureLevel g("levels/Level_5.json");
    ASSERT_NE(g.level, nullptr);
    g.PlayFirstTwoSteps();
    g.StepSeconds(1.5);
    const UiRect page = PageArea::WorldBounds(
        *g.level->bookInside->gameObject().GetComponent<engine::SpriteRenderer>());
    const std::size_t choices = g.StepAt(2).itemInfos->size();
    // Earlier pictures are not taken back, so each new one is placed on a fuller page.
    for (std::size_t i = 0; i < choices; ++i) {
        SCOPED_TRACE(g.Choice(2, static_cast<int>(i))->spr.path);
        g.w.Post(EventID::SelectMultipleItemDone, g.Choice(2, static_cast<int>(i)));
        g.StepSeconds(1.2);  // it has fallen into place
        auto* gif = g.level->listTransformItem.back()
                        .bookTransform->gameObject()
                        .GetComponent<engine::SkeletonAnimation>();
        ASSERT_NE(gif, nullptr);
        for (int frame = 0; frame < 90; ++frame) {
            g.Step();
            for (const auto& r : gif->slotRenderers()) {
                // A slot may have no renderer or a disabled one in this pose; neither counts
                // towards the bounds.
                if (!r || !r->enabled()) continue;
                ASSERT_TRUE(Within(page, PageArea::WorldBounds(*r))) << frame;
            }
        }
    }
}
