/*
 * Steps an engine once and checks that a new object is active.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

TEST(Smoke, EngineSteps) {
    engine::Engine e;
    auto& go = engine::GameObject::Create("a");
    e.Step(0.1f);
    EXPECT_TRUE(go.activeInHierarchy());
}
