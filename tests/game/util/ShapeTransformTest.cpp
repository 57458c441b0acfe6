/*
 * Checks that a shape copies its stored local positions, in order, onto the transforms it is
 * given. The two lists may differ in length, and stored entries may have been destroyed; a
 * transform without a matching position stays where it is.
 */
#include "game/util/ShapeTransform.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"

namespace {

using engine::Ref;
using engine::Transform;
using engine::Vec3;

struct ShapeTransformTest : ::testing::Test {
    // Declared before the shape, because members are built in order and creating an object needs a
    // running engine.
    engine::Engine engine;
    game::ShapeTransform& shape =
        engine::GameObject::Create("shape").AddComponent<game::ShapeTransform>();

    Transform& Make(const char* name, Vec3 local) {
        Transform& t = engine::GameObject::Create(name).transform();
        t.localPosition(local);
        return t;
    }
};

TEST_F(ShapeTransformTest, CopiesOnlyOntoTheObjectsGiven) {
    shape.posList = {Make("p0", {1, 0, 0}), Make("p1", {0, 2, 0}), Make("p2", {0, 0, 3})};
    EXPECT_EQ(shape.totalPos(), 3);
    Transform& a = Make("a", {9, 9, 9});
    Transform& b = Make("b", {9, 9, 9});
    std::vector<Ref<Transform>> two{a, b};
    // The call returns the shape itself, so calls can be chained.
    EXPECT_EQ(&shape.SetChildPos(two), &shape);
    EXPECT_EQ(a.localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(b.localPosition(), (Vec3{0, 2, 0}));
}

TEST_F(ShapeTransformTest, ExtraAndMissingObjectsAreLeftAlone) {
    Transform& gone = Make("gone", {5, 5, 5});
    shape.posList = {Make("p0", {1, 1, 0}), gone};
    // Leaves a dead second entry in the list: b is matched with it and c lies past the end, so
    // both keep (9, 9, 9).
    engine::DestroyImmediate(&gone.gameObject());
    Transform& a = Make("a", {9, 9, 9});
    Transform& b = Make("b", {9, 9, 9});
    Transform& c = Make("c", {9, 9, 9});
    std::vector<Ref<Transform>> three{a, b, c};
    shape.SetChildPos(three);
    // An empty list is accepted and changes nothing.
    shape.SetChildPos({});
    EXPECT_EQ(a.localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(b.localPosition(), (Vec3{9, 9, 9}));
    EXPECT_EQ(c.localPosition(), (Vec3{9, 9, 9}));
}

}  // namespace
