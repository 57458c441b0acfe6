#include <gtest/gtest.h>

#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/autoplay/SceneTargets.h"
#include "game/gameplay/LevelPlayer.h"

namespace {

// Where a strip laid along `stroke` ends, in world units: it runs `ratio` times the
// finger's way from where the finger went down.
engine::Vec2 StripEnd(const engine::Camera& camera, const game::Stroke& stroke, float ratio) {
    engine::Vec2 end = stroke.from + (stroke.to - stroke.from) * ratio;
    return camera.ScreenToWorldPoint({end.x, end.y, 0}).xy();
}

}  // namespace

// Level_4's roll waits near the paper's upper left corner: the built-in player's strip stays
// on the paper whichever way its seed sends the finger, and a way that stays on is kept.
TEST(SceneTargets, TheBuiltInPlayersTapeStripStaysOnThePaper) {
    HeadlessWorld w;
    LevelScreen screen(w);
    LevelPlayer p(w, "levels/Level_4.json");
    ASSERT_NE(p.level, nullptr);
    p.ChooseSingle(0, 0);
    p.ChooseSingle(1, 0);
    p.Place(2, 0);
    p.w.StepSeconds(0.7);  // the roll lands
    const engine::Transform& page = *p.level->bookInside;
    engine::UiRect paper = page.gameObject().GetComponent<engine::SpriteRenderer>()->LocalBounds();
    engine::Vec2 low = page.TransformPoint({paper.x, paper.y, 0}).xy();
    engine::Vec2 high =
        page.TransformPoint({paper.x + paper.width, paper.y + paper.height, 0}).xy();
    const float ratio = 1.25f;
    for (engine::Vec2 reach : {engine::Vec2{-200, 160}, engine::Vec2{-400, 0}, engine::Vec2{900, 0},
                               engine::Vec2{0, -900}, engine::Vec2{0, 900}}) {
        SCOPED_TRACE(testing::Message() << "reach " << reach.x << "," << reach.y);
        auto stroke = game::SceneTargets::TapeStroke(reach);
        ASSERT_TRUE(stroke);
        engine::Vec2 end = StripEnd(*screen.camera, *stroke, ratio);
        EXPECT_GE(end.x, low.x);
        EXPECT_LE(end.x, high.x);
        EXPECT_GE(end.y, low.y);
        EXPECT_LE(end.y, high.y);
    }
    // A third of the way to the page's middle stays on the paper: the seed's way is kept.
    auto first = game::SceneTargets::TapeStroke({0, 0});
    ASSERT_TRUE(first);
    engine::Vec2 middle = screen.camera->WorldToScreenPoint(page.position()).xy();
    engine::Vec2 inward = (middle - first->from) * (1.f / 3);
    auto kept = game::SceneTargets::TapeStroke(inward);
    ASSERT_TRUE(kept);
    EXPECT_NEAR(kept->to.x - kept->from.x, inward.x, 0.5f);
    EXPECT_NEAR(kept->to.y - kept->from.y, inward.y, 0.5f);
}
