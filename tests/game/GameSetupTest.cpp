/*
 * Checks that the game's global state belongs to the current HeadlessWorld: a new world gets
 * default values and exactly one cutLineDrawing listener, and when an inner world ends, the outer
 * one's state is back.
 */
#include "game/GameSetup.h"

#include <gtest/gtest.h>

#include "game/flow/FlowHooks.h"
#include "game/flow/LevelManager.h"
#include "game/ui/UIManager.h"
#include "support/HeadlessWorld.h"

namespace {

int CutLineListeners() {
    return game::FlowHooks::Get().cutLineDrawing.Count();
}

TEST(GameSetup, EachWorldStartsFreshAndIsWiredOnce) {
    {
        HeadlessWorld first;
        EXPECT_EQ(CutLineListeners(), 1);
        game::SetUpGame();  // setting up again replaces the wiring
        EXPECT_EQ(CutLineListeners(), 1);
        // Both are moved off their defaults so that a value leaking into another world would show.
        game::UIManager::TouchUI() = true;
        game::LevelManager::defaultSeed() = 7;
        {
            HeadlessWorld restarted;  // the game started again inside the first
            EXPECT_EQ(CutLineListeners(), 1);
            EXPECT_FALSE(game::UIManager::TouchUI());
        }
        EXPECT_EQ(CutLineListeners(), 1);
        EXPECT_TRUE(game::UIManager::TouchUI());
    }
    HeadlessWorld next;
    EXPECT_EQ(CutLineListeners(), 1);
    EXPECT_FALSE(game::UIManager::TouchUI());
    EXPECT_FALSE(game::LevelManager::defaultSeed());
}

}  // namespace
