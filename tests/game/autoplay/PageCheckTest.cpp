#include "game/autoplay/PageCheck.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/gameplay/LevelWorld.h"

using game::FinishedPageProblems;

namespace {

// Two stickers placed on the test page, then the page or its records spoilt as a stale
// step would spoil them.
TEST(PageCheck, ThePageMustHoldThePlacedRecordsAndOnlyThem) {
    LevelWorld world;
    ASSERT_TRUE(world.level);
    world.PlayToStickerTray();
    world.PlaceSticker(0);
    world.PlaceSticker(2);
    auto& records = world.level->listTransformItem;
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(FinishedPageProblems(*world.level, nullptr), std::vector<std::string>{});

    // A record whose item has left the page.
    engine::GameObject& last = records.back().bookTransform->gameObject();
    last.SetActive(false);
    auto problems = FinishedPageProblems(*world.level, nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "a placed record of step 3 is not on the page");

    // An item on the page that undo cannot reach.
    last.SetActive(true);
    records.pop_back();
    problems = FinishedPageProblems(*world.level, nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "'" + last.name() + "' is on the page without a placed record");
}

}  // namespace
