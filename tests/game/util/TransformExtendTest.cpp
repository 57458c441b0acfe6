/*
 * Checks the transform helpers: tweened recipes, reads and writes of a single axis, and operations
 * on children. The recipes are started on one object and the engine is stepped by whole frames to
 * the moments where a phase ends, so the value, the callback count and the number of running
 * tweens can be compared there. The last test needs the object pool, so it runs in a headless
 * world and not in the fixture.
 */
#include "game/util/TransformExtend.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/util/ObjectPool.h"
#include "support/HeadlessWorld.h"

namespace {

using engine::Vec3;
using game::TransformExtend;

constexpr float kDt = 1.f / 80.f;
constexpr float kTol = 1e-3f;

// The engine comes first because the object is created in it, and t refers to the transform of
// that object.
struct TransformExtendTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject& object = engine::GameObject::Create("item");
    engine::Transform& t = object.transform();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
};

// A pop spends 35 % of its time going out and the rest coming back: of 0.25 s that is 0.0875 s, or
// 7 frames, and then 13 frames.
TEST_F(TransformExtendTest, DoScalePopReachesTargetThenComesBack) {
    TransformExtend::DoScale(t, 1, 1.2f, 0.25f, 0, true);
    Frames(6);
    EXPECT_LT(t.localScale().x, 1.2f - kTol);
    Frames(1);  // 0.0875 s
    EXPECT_NEAR(t.localScale().x, 1.2f, kTol);
    EXPECT_NEAR(t.localScale().y, 1.2f, kTol);
    Frames(12);
    EXPECT_GT(t.localScale().x, 1);
    EXPECT_TRUE(engine.tweens().IsTweening(t));
    Frames(1);  // 0.25 s: 0.1625 s on the way back
    EXPECT_NEAR(t.localScale().x, 1, kTol);
    EXPECT_FALSE(engine.tweens().IsTweening(t));
}

// A new pop stops the old one as soon as it is asked for, not when its own delay ends, so the
// scale rests at the midway value during the wait.
TEST_F(TransformExtendTest, DoScalePopWaitsItsDelayAndStopsTheLastPop) {
    TransformExtend::DoScale(t, 1, 2, 1, 0, true);
    Frames(10);
    float midway = t.localScale().x;
    EXPECT_GT(midway, 1);
    TransformExtend::DoScale(t, 1, 1.5f, 0.25f, 0.1f, true);
    Frames(8);  // the delay: the old pop no longer moves it
    EXPECT_NEAR(t.localScale().x, midway, kTol);
    // One active tween means that the new pop replaced the old one and does not run beside it.
    EXPECT_EQ(engine.tweens().ActiveCount(), 1);
}

// Without the way back the delay of 5 s is not applied: the target is reached after 7 frames, 35 %
// of 0.25 s, and is kept.
TEST_F(TransformExtendTest, DoScaleWithoutReverseStartsAtOnceAndStays) {
    TransformExtend::DoScale(t, 1, 0.5f, 0.25f, 5, false);
    Frames(7);
    EXPECT_NEAR(t.localScale().x, 0.5f, kTol);
    Frames(20);
    EXPECT_NEAR(t.localScale().x, 0.5f, kTol);
}

// All five recipes return an inactive tween for an empty reference. DoScale, DoMoveZ and DoRotateZ
// log an error each, while DoRotate and DoJump stay quiet, hence the total of 3.
TEST_F(TransformExtendTest, RecipesOnAMissingObjectLogAndStartNothing) {
    engine::LogCapture logs;
    engine::Ref<engine::Transform> missing;
    EXPECT_FALSE(TransformExtend::DoScale(missing, 1, 2, 1, 0, true).IsActive());
    EXPECT_FALSE(TransformExtend::DoMoveZ(missing, 0, 1, 1, 0, true).IsActive());
    EXPECT_FALSE(TransformExtend::DoRotateZ(missing, 90, 1, 0).IsActive());
    EXPECT_FALSE(TransformExtend::DoRotate(missing, 1, 1).IsActive());
    EXPECT_FALSE(TransformExtend::DoJump(missing, 1, 2, 1).IsActive());
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
    EXPECT_EQ(logs.Containing("[TransformExtend] DoScale: ", engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(logs.Containing("[TransformExtend] DoMoveZ: ", engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(logs.Containing("[TransformExtend] DoRotateZ: ", engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(logs.Lines().front().text, "[TransformExtend] DoScale:  NULL");

    // A destroyed object counts as missing too.
    engine::Ref<engine::Transform> gone(t);
    // From here on t refers to a destroyed transform, so the test goes on with the Ref, which
    // notices the loss.
    engine::DestroyImmediate(&object);
    EXPECT_FALSE(TransformExtend::DoScale(gone, 1, 2, 1, 0, false).IsActive());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 4);
}

// The way out takes 70 % of the 0.5 s and the way back 30 %. The callback runs once, after the
// return.
TEST_F(TransformExtendTest, DoMoveZOutAndBackThenCallsBack) {
    int done = 0;
    t.localPosition({1, 2, 0});
    TransformExtend::DoMoveZ(t, 0, -4, 0.5f, 0.125f, true, [&] { ++done; });
    Frames(10 + 28);  // delay, then 0.35 s out
    EXPECT_NEAR(t.localPosition().z, -4, kTol);
    Frames(12);  // 0.15 s back
    EXPECT_NEAR(t.localPosition().z, 0, kTol);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.localPosition().x, 1);

    // With no way back the same callback runs at the far end, which is reached within the 40
    // frames of the full duration.
    TransformExtend::DoMoveZ(t, 0, 3, 0.5f, 0, false, [&] { ++done; });
    Frames(40);
    EXPECT_NEAR(t.localPosition().z, 3, kTol);
    EXPECT_EQ(done, 2);
}

// From 300 to 30 the short way is 90 degrees up through 360. Halfway the angle therefore reads
// above 300 or just past 0, while the long way down would be near 165.
TEST_F(TransformExtendTest, DoRotateZTurnsTheShortWay) {
    t.eulerAngles({0, 0, 300});
    int done = 0;
    bool wentDown = false;
    TransformExtend::DoRotateZ(t, 30, 1, 0, [&] { ++done; });
    // Takes its sample at 0.35 s, half of the 0.7 s after which the turn is checked to be
    // complete.
    engine.tweens().DelayedCall(
        0.35f, [&] { wentDown = t.eulerAngles().z < 10 || t.eulerAngles().z > 300; });
    Frames(56);  // 0.7 s
    EXPECT_NEAR(t.eulerAngles().z, 30, kTol);
    EXPECT_TRUE(wentDown);
    EXPECT_EQ(done, 1);
}

TEST_F(TransformExtendTest, DoRotateTurnsFullCirclesLoopAfterLoop) {
    t.localPosition({0, 5, 0});
    t.localEulerAngles({0, 0, 45});
    int done = 0;
    float seenAt1_5 = 0;
    TransformExtend::DoRotate(
        t, 1, 2, [&] { ++done; }, true);
    // The position and angle set above are cleared as soon as the recipe starts, before a frame
    // has run, so the circles begin at zero.
    EXPECT_EQ(t.localPosition().y, 0);
    EXPECT_EQ(t.localEulerAngles().z, 0);
    // 1.5 s is halfway through the second circle of 1 s, so about 180 degrees are expected, with a
    // tolerance of 1.
    engine.tweens().DelayedCall(1.5f, [&] { seenAt1_5 = t.localEulerAngles().z; });
    Frames(160);
    EXPECT_NEAR(seenAt1_5, 180, 1);
    // Compares as a difference of angles, so that 360 and 0 count as the same end position.
    EXPECT_NEAR(engine::DeltaAngle(t.localEulerAngles().z, 0), 0, kTol);
    EXPECT_EQ(done, 1);
}

TEST_F(TransformExtendTest, DoJumpGoesUpAndBack) {
    int done = 0;
    TransformExtend::DoJump(t, 0.25f, 2, 3, [&] { ++done; });
    // 20 frames are 0.25 s: the object is then at the height of 3, and 20 frames later it is down
    // again.
    Frames(20);
    EXPECT_NEAR(t.localPosition().y, 3, kTol);
    Frames(20);
    EXPECT_NEAR(t.localPosition().y, 0, kTol);
    EXPECT_EQ(done, 1);
}

// The first 20 frames are the delay of 0.25 s, in which nothing moves. The shake takes the next 40
// frames, or 0.5 s, so the callback has not yet run halfway through it.
TEST_F(TransformExtendTest, DoShakeScreenShakesAfterItsDelayAndSettles) {
    t.localPosition({2, 2, 0});
    int done = 0;
    TransformExtend::DoShakeScreen(t, 0.5f, 0.3f, 0.25f, [&] { ++done; });
    Frames(20);
    EXPECT_EQ(t.localPosition(), (Vec3{2, 2, 0}));
    Frames(20);
    EXPECT_EQ(done, 0);
    Frames(20);
    EXPECT_NEAR((t.localPosition() - Vec3{2, 2, 0}).Length(), 0, kTol);
    EXPECT_EQ(done, 1);
}

// Angles above 180 have 360 taken off, so 270 reads as -90, while exactly 180 stays as it is. The
// 2D variant returns the plain 270.
TEST_F(TransformExtendTest, LocalRotationReadsZAbove180AsNegative) {
    t.localEulerAngles({0, 0, 270});
    EXPECT_NEAR(TransformExtend::GetLocalRotation(t).z, -90, kTol);
    EXPECT_NEAR(TransformExtend::GetLocalRotation2D(t), 270, kTol);
    t.localEulerAngles({0, 0, 180});
    EXPECT_NEAR(TransformExtend::GetLocalRotation(t).z, 180, kTol);
}

// SetX and SetY write world positions, so the parent's offset and scale are undone: x = 0 becomes
// (0 - 10) / 2 = -5 locally, and y = 0 becomes (0 - 20) / 2 = -10.
TEST_F(TransformExtendTest, SingleAxisWritesUnderAParent) {
    auto& parent = engine::GameObject::Create("parent").transform();
    parent.localPosition({10, 20, 0});
    parent.localScale({2, 2, 1});
    t.SetParent(&parent, false);
    t.localPosition({1, 1, 1});

    TransformExtend::SetX(t, 0);
    EXPECT_NEAR(TransformExtend::GetPosX(t), 0, kTol);
    // Setting x leaves y alone: the local 1 under a scale of 2 and an offset of 20 is 22 in the
    // world.
    EXPECT_NEAR(TransformExtend::GetPosY(t), 22, kTol);
    EXPECT_NEAR(TransformExtend::GetLocalPosX(t), -5, kTol);
    TransformExtend::SetY(t, 0);
    EXPECT_NEAR(TransformExtend::GetLocalPosY(t), -10, kTol);

    TransformExtend::SetLocalPosition(t, 1, 2, 3);
    TransformExtend::AddLocalX(t, 1);
    TransformExtend::AddLocalY(t, -1);
    TransformExtend::AddLocalZ(t, 2);
    TransformExtend::SetLocalZ(t, TransformExtend::GetLocalPosZ(t) + 1);
    // Starting from (1, 2, 3), the steps give x 1 + 1, y 2 - 1 and z 3 + 2 + 1.
    EXPECT_EQ(t.localPosition(), (Vec3{2, 1, 6}));

    TransformExtend::SetScale(t, 3);
    TransformExtend::SetScaleY(t, 4);
    EXPECT_EQ(t.localScale(), (Vec3{3, 4, 3}));
    EXPECT_EQ(TransformExtend::GetScaleZ(t), 3);

    parent.localEulerAngles({0, 0, 30});
    // The angle is a world angle: under a parent turned by 30, a world angle of 90 leaves 60
    // locally.
    TransformExtend::SetRotation2D(t, 90);
    EXPECT_NEAR(TransformExtend::GetRotation2D(t), 90, kTol);
    EXPECT_NEAR(TransformExtend::GetLocalRotation2D(t), 60, kTol);
}

// GetChilds stops at the direct children and keeps their order, while SetLayer goes on down to the
// grandchild.
TEST_F(TransformExtendTest, ChildListAndLayerReachTheWholeTree) {
    auto& a = engine::GameObject::Create("a");
    auto& b = engine::GameObject::Create("b");
    auto& grandchild = engine::GameObject::Create("c");
    a.transform().SetParent(&t);
    b.transform().SetParent(&t);
    grandchild.transform().SetParent(&b.transform());

    auto childs = TransformExtend::GetChilds(t);
    ASSERT_EQ(childs.size(), 2u);
    EXPECT_EQ(childs[0].Get(), &a.transform());
    EXPECT_EQ(childs[1].Get(), &b.transform());

    TransformExtend::SetLayer(t, 5);
    EXPECT_EQ(object.layer(), 5);
    EXPECT_EQ(a.layer(), 5);
    EXPECT_EQ(grandchild.layer(), 5);
}

}  // namespace

// Three pooled copies and one ordinary object share a parent. Clearing goes from the last child to
// the first, so the last copy spawned is the first in the pool again.
TEST(TransformExtendPool, ClearChildHandsEveryChildBackLastFirst) {
    HeadlessWorld w;
    auto& tpl = engine::GameObject::Create("Card");
    game::ObjectPool::CreatePool(&tpl);
    auto& tray = engine::GameObject::Create("Tray");
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < 3; ++i) spawned.push_back(game::ObjectPool::Spawn(&tpl, &tray.transform()));
    auto& stranger = engine::GameObject::Create("Stranger");
    stranger.transform().SetParent(&tray.transform());
    engine::Transform& back = game::TransformExtend::ClearChild(tray.transform());
    EXPECT_EQ(&back, &tray.transform());
    // The tray is empty at once, before a frame has run, although the stranger has not been
    // destroyed yet.
    EXPECT_EQ(tray.transform().childCount(), 0);
    auto pooled = game::ObjectPool::GetPooled(&tpl);
    ASSERT_EQ(pooled.size(), 3u);
    EXPECT_EQ(pooled[0], spawned[2]) << "last child first";
    // The Ref can still be taken after the clearing because the destruction waits for the step
    // below.
    engine::Ref<engine::GameObject> strangerRef(stranger);
    w.Step();
    EXPECT_FALSE(strangerRef) << "a child the pool did not make is destroyed";
}
