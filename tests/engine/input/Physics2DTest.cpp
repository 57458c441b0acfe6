/*
 * Checks which colliders a world point hits and in what order. Results come topmost first: by
 * default the later object is on top, and the isAbove hook can overrule that. An InputWorld is
 * built before the boxes in each test.
 */
#include "engine/input/Physics2D.h"

#include <gtest/gtest.h>

#include "InputWorld.h"
#include "engine/input/BoxCollider2D.h"

using namespace engine;

namespace {

// A 2x2 box centred on `at` reaches one unit to each side of it.
BoxCollider2D& Box(const char* name, Vec2 at) {
    GameObject& go = GameObject::Create(name);
    go.transform().position(at);
    auto& c = go.AddComponent<BoxCollider2D>();
    c.size = {2, 2};
    return c;
}

TEST(Physics2D, LaterObjectsAreOnTopUnlessTheDrawOrderSaysOtherwise) {
    InputWorld w;
    BoxCollider2D& back = Box("back", {0, 0});
    BoxCollider2D& front = Box("front", {0.5f, 0});
    Box("far", {10, 0});
    // The back box spans x from -1 to 1 and the front one from -0.5 to 1.5, so 0.2 lies in both,
    // while -0.8 below lies in the back box only.
    auto hits = Physics2D::OverlapPointAll({0.2f, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &front);
    EXPECT_EQ(hits[1], &back);
    EXPECT_EQ(Physics2D::OverlapPoint({-0.8f, 0}), &back);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

    w.input.hooks.isAbove = [&](const Collider2D& a, const Collider2D& b) {
        // Puts the back box above the others but not above itself, which keeps it a valid
        // ordering.
        return &a == &back && &b != &back;
    };
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}), &back);
}

TEST(Physics2D, TriggersCanBeLeftOut) {
    InputWorld w;
    BoxCollider2D& solid = Box("solid", {0, 0});
    BoxCollider2D& trigger = Box("trigger", {0, 0});
    trigger.isTrigger = true;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &trigger);
    // Leaving triggers out uncovers the solid box beneath; the trigger on top does not block the
    // search.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, false), &solid);
}

}  // namespace
