/*
 * Checks a level's state changes and its score. For the states, a hand-written table of permitted
 * moves is compared with what SwitchState does for each pair, both in the resulting state and in
 * the log; forcing skips that table. The score part hangs children under a page and reads the
 * heart and like totals.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/gameplay/level/Level.h"
#include "support/HeadlessWorld.h"

using namespace game;
using engine::GameObject;

namespace {

const States kAll[] = {States::NONE,   States::INTRO, States::IDLE,
                       States::ACTION, States::FINAL, States::PAUSE};

// Requested state → the states it may be reached from without force.
bool Allowed(States from, States to) {
    // Pairs read from, to. Staying put is refused unless the state is NONE or PAUSE, so IDLE to
    // IDLE counts as an error, and PAUSE leads only to NONE or itself without force.
    static const std::set<std::pair<States, States>> allowed{
        {States::FINAL, States::INTRO}, {States::NONE, States::INTRO},
        {States::INTRO, States::IDLE},  {States::ACTION, States::IDLE},
        {States::IDLE, States::ACTION}, {States::IDLE, States::FINAL},
        {States::ACTION, States::FINAL}};
    if (to == States::NONE || to == States::PAUSE) return true;
    return allowed.contains({from, to});
}

}  // namespace

TEST(LevelState, TransitionTableAndItsWarning) {
    for (States from : kAll) {
        for (States to : kAll) {
            const std::string pair = engine::EnumLabel(from) + " to " + engine::EnumLabel(to);
            SCOPED_TRACE(pair);
            HeadlessWorld w;
            Level& level = GameObject::Create("Level").AddComponent<Level>();
            level.fsm->Reset(from);
            // Cleared after set-up, so only what SwitchState logs is counted.
            w.logs().Clear();
            level.SwitchState(to);
            const bool ok = Allowed(from, to);
            EXPECT_EQ(level.state(), ok ? to : from);
            auto errors = w.logs().Containing("[STATE] ERROR: ", engine::LogLevel::Warning);
            if (ok) {
                EXPECT_TRUE(errors.empty());
            } else {
                // Stops here on an empty list, since the next line indexes it.
                ASSERT_EQ(errors.size(), 1u);
                EXPECT_EQ(errors[0].text, "[STATE] ERROR: " + pair);
            }
        }
    }
}

TEST(LevelState, ForcedChangeLogsAndHappensFromAnyState) {
    HeadlessWorld w;
    Level& level = GameObject::Create("Level").AddComponent<Level>();
    EXPECT_EQ(level.state(), States::NONE);
    level.SwitchState(States::IDLE);
    EXPECT_EQ(level.state(), States::NONE);
    EXPECT_EQ(w.Logged("[STATE] ERROR: NONE to IDLE").size(), 1u);

    level.SwitchState(States::IDLE, true);
    EXPECT_EQ(level.state(), States::IDLE);
    auto force = w.logs().Containing("[STATE] FORCE: ", engine::LogLevel::Info);
    ASSERT_EQ(force.size(), 1u);
    EXPECT_EQ(force[0].text, "[STATE] FORCE: NONE to IDLE");
}

TEST(LevelState, NamesOfStates) {
    EXPECT_EQ(engine::EnumLabel(States::ACTION), "ACTION");
    // A value outside the enum is labelled with its number.
    EXPECT_EQ(engine::EnumLabel(static_cast<States>(42)), "42");
}

TEST(LevelScore, HeartsAndLikesCountThePageChildren) {
    struct Case {
        int children, hearts, likes;
    };
    // The totals fit 6.5 hearts and 8.5 likes a child with the fraction dropped: 3 children give
    // 19.5, so 19, and 25.5, so 25.
    for (const Case c : {Case{10, 65, 85}, Case{3, 19, 25}, Case{1, 6, 8}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.children) + " children");
        HeadlessWorld w;
        Level& level = GameObject::Create("Level").AddComponent<Level>();
        EXPECT_EQ(level.CalculateHeart(), 0);  // no page yet
        auto& page = GameObject::Create("Inside");
        for (int i = 0; i < c.children; ++i)
            GameObject::Create("Child").transform().SetParent(&page.transform());
        level.bookInside.Reset(&page.transform());
        EXPECT_EQ(level.CalculateHeart(), c.hearts);
        EXPECT_EQ(level.CalculateLike(), c.likes);
    }
}
