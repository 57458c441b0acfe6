/*
 * Plays tweens one frame at a time and checks timing, loops, kills, completion and what happens
 * when a target or tween ends inside a callback. Each test starts tweens through the manager,
 * steps an engine in frames of 1/80 s, then compares transforms, callback counts and handles with
 * values worked out by hand. The durations are whole numbers of frames, 0.25 s being 20, so an
 * ending can be pinned to a single frame.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestWorld.h"
#include "engine/core/Log.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vec3;

constexpr float kTol = 1e-4f;

// GoogleTest builds a new fixture for each TEST_F, so a test starts with its own engine and
// target. The fixture outlives the test body, so a callback that captured the body's locals by
// reference must not run after the body returns.
struct Tweens : ::testing::Test, TweenTestWorld {};

// The first 19 frames stay inside the delay. The next 21 use up its last frame and 20 of the 40
// frames of movement, so x is half of 4. Updates run from frame 20 to frame 60 inclusive, which
// makes 41.
TEST_F(Tweens, MoveReachesItsEndAfterDelayAndDurationWithCallbacksInOrder) {
    std::vector<std::string> calls;
    int updates = 0;
    auto h = tweens()
                 .LocalMove(t, {4, 2, 0}, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetDelay(0.25f)
                 .OnStart([&] { calls.push_back("start"); })
                 .OnUpdate([&] { ++updates; })
                 .OnComplete([&] { calls.push_back("complete"); });
    Seconds(0.25 - kDt);
    EXPECT_EQ(t.localPosition(), Vec3{});
    EXPECT_TRUE(calls.empty());
    Seconds(0.25 + kDt);
    EXPECT_NEAR(t.localPosition().x, 2, kTol);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    Seconds(0.25);
    EXPECT_NEAR(t.localPosition().x, 4, kTol);
    EXPECT_NEAR(t.localPosition().y, 2, kTol);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(updates, 41);  // the frame the delay ran out shows the start value
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

// A single-axis move must leave x and z untouched, hence the exact comparisons. Move takes a world
// position: with the parent at x 10, world 0 is a local x of -10.
TEST_F(Tweens, WorldMoveAndSingleAxisMovesKeepTheOtherAxes) {
    auto& parent = engine::GameObject::Create("parent");
    parent.transform().localPosition({10, 0, 0});
    t.SetParent(&parent.transform(), false);
    t.localPosition({1, 2, 3});
    tweens().LocalMoveY(t, 5, 0.1f);
    Seconds(0.1);
    EXPECT_NEAR(t.localPosition().y, 5, kTol);
    EXPECT_EQ(t.localPosition().x, 1);
    EXPECT_EQ(t.localPosition().z, 3);
    tweens().Move(t, {0, 0, 0}, 0.1f);
    Seconds(0.1);
    EXPECT_NEAR(t.localPosition().x, -10, kTol);
}

TEST_F(Tweens, UnscaledTimeRunsAtTimeScaleZeroAndScaledTimeWaits) {
    auto& other = engine::GameObject::Create("other").transform();
    engine.time().timeScale = 0;
    tweens().Scale(t, 2, 0.25f).SetUpdate(true);
    bool scaledStarted = false;
    tweens().Scale(other, 2, 0.25f).OnStart([&] { scaledStarted = true; });
    Seconds(0.5);
    EXPECT_NEAR(t.localScale().x, 2, kTol);
    EXPECT_EQ(other.localScale().x, 1);
    EXPECT_FALSE(scaledStarted);
    engine.time().timeScale = 1;
    // The tween needs all 20 of these frames, as none of the 40 stepped at time scale 0 counted
    // towards it.
    Seconds(0.25);
    EXPECT_NEAR(other.localScale().x, 2, kTol);
}

TEST_F(Tweens, ScaledTimeFollowsTheTimeScale) {
    engine.time().timeScale = 0.5f;
    tweens().LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(t.localPosition().x, 0.5f, kTol);
}

// Kill returns how many tweens it ended. By target it takes both the move and the scale on t; by
// id it takes the tagged move and leaves the scale on the same object running.
TEST_F(Tweens, KillByTargetAndByIdStopsWithoutCompleting) {
    auto& other = engine::GameObject::Create("other").transform();
    int completes = 0;
    auto onTarget = tweens().LocalMoveX(t, 1, 1).OnComplete([&] { ++completes; });
    tweens().Scale(t, 3, 1).OnComplete([&] { ++completes; });
    auto withId = tweens().LocalMoveX(other, 1, 1).SetId("slide").OnComplete([&] { ++completes; });
    auto untouched = tweens().Scale(other, 2, 1);
    Frames(4);
    float x = t.localPosition().x;
    EXPECT_TRUE(tweens().IsTweening(t));
    EXPECT_EQ(tweens().Kill(t), 2);
    EXPECT_EQ(tweens().Kill("slide"), 1);
    EXPECT_EQ(tweens().Kill(""), 0);
    Frames(4);
    EXPECT_EQ(t.localPosition().x, x);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(onTarget.IsActive());
    EXPECT_FALSE(withId.IsActive());
    EXPECT_FALSE(tweens().IsTweening(t));
    EXPECT_TRUE(untouched.IsPlaying());
}

// Complete writes the end values at once, with no step needed, and returns how many tweens it
// finished. Passing false skips OnComplete, so the count stays at 1; passing true to Kill
// completes first, callback included, and brings it to 2.
TEST_F(Tweens, CompleteByTargetJumpsToTheEndWithOrWithoutCallbacks) {
    int completes = 0;
    tweens().LocalMoveX(t, 5, 1).OnComplete([&] { ++completes; });
    Frames(2);
    EXPECT_EQ(tweens().Complete(t), 1);
    EXPECT_EQ(t.localPosition().x, 5);
    EXPECT_EQ(completes, 1);

    // A tween never advanced still takes its start value before jumping to the end.
    tweens().Scale(t, 4, 1).OnComplete([&] { ++completes; });
    EXPECT_EQ(tweens().Complete(t, false), 1);
    EXPECT_EQ(t.localScale().x, 4);
    EXPECT_EQ(completes, 1);

    tweens().LocalMoveX(t, 9, 1).OnComplete([&] { ++completes; });
    EXPECT_EQ(tweens().Kill(t, true), 1);
    EXPECT_EQ(t.localPosition().x, 9);
    EXPECT_EQ(completes, 2);
    Frames(2);
    EXPECT_EQ(completes, 2);

    // An endless loop completes to the end of a loop, not back at its start.
    tweens().LocalMoveX(t, 1, 0.1f).SetLoops(-1);
    Frames(12);
    EXPECT_EQ(tweens().Complete(t), 1);
    EXPECT_EQ(t.localPosition().x, 1);
}

// At 0.625 s one 0.5 s loop is over and the second is a quarter through: Restart gives 0.25, Yoyo
// runs backwards to 0.75, and Incremental adds the finished loop for 1.25. At 10.25 s the endless
// Yoyo has done 20 loops and is halfway through a forward one, so x is 0.5.
TEST_F(Tweens, LoopModes) {
    struct Case {
        LoopType type;
        int loops;
        double at;  // seconds into a 0.5 s linear move from 0 to 1
        float x;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.625, 0.25f},   {LoopType::Restart, 3, 1.5, 1.f},
        {LoopType::Yoyo, 2, 0.625, 0.75f},      {LoopType::Yoyo, 2, 1.0, 0.f},
        {LoopType::Yoyo, 3, 1.5, 1.f},          {LoopType::Incremental, 3, 0.625, 1.25f},
        {LoopType::Incremental, 3, 1.5, 3.f},   {LoopType::Yoyo, -1, 10.25, 0.5f},
        {LoopType::Incremental, -1, 5.0, 10.f},
    };
    for (const auto& c : cases) {
        engine::Engine local;
        auto& tr = engine::GameObject::Create("looped").transform();
        auto h =
            local.tweens().LocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // The quotient may fall just short of a whole number, so it is rounded; cutting it off
        // could lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(c.at / kDt)); ++i) local.Step(kDt);
        EXPECT_NEAR(tr.localPosition().x, c.x, kTol)
            << "type " << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.at;
        EXPECT_EQ(h.IsActive(), c.loops < 0 || c.at < c.loops * 0.5 - 1e-9);
    }
}

// The short way from 350 to 10 is 20 degrees forward, so halfway is 360, which must read back as
// about 0. LocalRotateBy uses the angle as given: from 10, half of -360 leads to -170, read back
// as 190, and the full turn ends at 10 again.
TEST_F(Tweens, RotateTakesTheShortWayAndRotateByAllowsFullTurns) {
    t.localEulerAngles({0, 0, 350});
    tweens().LocalRotate(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_NEAR(t.localEulerAngles().z, 0, 1e-3);
    Seconds(0.25);
    EXPECT_NEAR(t.localEulerAngles().z, 10, 1e-3);

    tweens().LocalRotateBy(t, {0, 0, -360}, 1).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(t.localEulerAngles().z, 190, 1e-3);
    Seconds(0.5);
    EXPECT_NEAR(t.localEulerAngles().z, 10, 1e-3);
}

TEST_F(Tweens, ShakeStaysWithinStrengthAndEndsWhereItStarted) {
    t.localPosition({3, 4, 1});
    engine::ShakeSettings shake;
    shake.strength = {0.5f, 0.5f, 0};
    bool moved = false;
    tweens().ShakePosition(t, 0.5f, shake).OnUpdate([&] {
        Vec3 d = t.localPosition() - Vec3{3, 4, 1};
        EXPECT_LE(d.Length(), 0.5f + kTol);
        moved = moved || d.Length() > 0.05f;
    });
    Seconds(0.5);
    EXPECT_TRUE(moved);
    EXPECT_NEAR((t.localPosition() - Vec3{3, 4, 1}).Length(), 0, kTol);
}

TEST_F(Tweens, SnappedShakeMovesInWholeUnits) {
    engine::ShakeSettings shake;
    shake.strength = {3, 3, 0};
    shake.snapping = true;
    tweens().ShakePosition(t, 1, shake).OnUpdate([&] {
        EXPECT_EQ(t.localPosition().x, std::round(t.localPosition().x));
        EXPECT_EQ(t.localPosition().y, std::round(t.localPosition().y));
    });
    Seconds(1);
}

// The count gains 1000 / 120, about 8.3, a frame, so its floor is a new integer each time, from 8
// to 1000. The last value must be exactly 1000, as 999.99 would show as 999.
TEST_F(Tweens, ValueTweenCountsAndGenericSetterTweensColours) {
    std::vector<int> shown;
    float last = -1;
    tweens()
        .Value<float>(0, 1000, 1.5f,
                      [&](float v) {
                          last = v;
                          int n = static_cast<int>(std::floor(v));
                          if (shown.empty() || shown.back() != n) shown.push_back(n);
                      })
        .SetEase(Ease::Linear);
    Seconds(1.5 - kDt);
    EXPECT_LT(last, 1000);
    Frames(1);
    EXPECT_EQ(last, 1000);
    EXPECT_EQ(shown.size(), 120u);  // one new integer a frame
    EXPECT_EQ(shown.back(), 1000);

    engine::Color c{1, 0, 0, 1};
    // The colour is read and written through the two lambdas; t serves here as the key by which
    // Kill(t) finds the tween.
    tweens()
        .To<engine::Color>(
            &t, [&] { return c; }, [&](engine::Color v) { c = v; }, engine::Color{0, 0, 1, 0}, 0.5f)
        .SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_NEAR(c.r, 0.5f, kTol);
    EXPECT_NEAR(c.a, 0.5f, kTol);
    EXPECT_EQ(tweens().Kill(t), 1);
}

// The call made with true fires while the time scale is 0. The other has to wait its full 20
// frames once the scale is 1 again, so it is silent on the 19th and fires on the 20th.
TEST_F(Tweens, DelayedCallOnGameOrFrameTime) {
    int game = 0, real = 0;
    tweens().DelayedCall(0.25f, [&] { ++game; });
    tweens().DelayedCall(
        0.25f, [&] { ++real; }, true);
    engine.time().timeScale = 0;
    Seconds(0.25);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine.time().timeScale = 1;
    Seconds(0.25 - kDt);
    EXPECT_EQ(game, 0);
    Frames(1);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(Tweens, PausedTweenHoldsUntilPlayed) {
    auto h = tweens().LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    Seconds(0.25);
    EXPECT_NEAR(t.localPosition().x, 0.5f, kTol);
    h.Play();
    Seconds(0.25);
    EXPECT_NEAR(t.localPosition().x, 1, kTol);
}

TEST_F(Tweens, TargetDestroyedMidTweenEndsQuietly) {
    int calls = 0;
    auto h = tweens().Scale(t, 2, 0.5f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    auto& second = engine::GameObject::Create("second").transform();
    auto shake = tweens().ShakePosition(second, 0.5f).OnComplete([&] { ++calls; });
    Frames(2);
    engine::Destroy(&object);  // gone at the end of the next frame
    engine::DestroyImmediate(&second.gameObject());
    Frames(1);
    // Destroy is deferred, so the first tween may still update during the frame just stepped; the
    // reset limits the check to what comes after.
    calls = 0;
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0);
    h.Kill(true);  // a handle to an ended tween is inert
}

TEST_F(Tweens, TargetDestroyedFromACallbackStopsWrites) {
    // Each object is freed at once by its own tween's callback; the sanitizer build
    // would catch any later write.
    auto& a = engine::GameObject::Create("a");
    auto& b = engine::GameObject::Create("b");
    auto& c = engine::GameObject::Create("c");
    int completes = 0;
    tweens().Scale(a.transform(), 2, 0.5f).OnStart([&] { engine::DestroyImmediate(&a); });
    tweens().ShakePosition(b.transform(), 0.5f).OnUpdate([&] { engine::DestroyImmediate(&b); });
    // The sequence must survive the child that lost its target: it goes on to the second move and
    // completes once.
    tweens()
        .Sequence()
        .Append(tweens().LocalMoveX(c.transform(), 1, 0.1f).OnStart([&] {
            engine::DestroyImmediate(&c);
        }))
        .Append(tweens().LocalMoveX(t, 1, 0.1f))
        .OnComplete([&] { ++completes; });
    Frames(20);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(Tweens, KillAndCompleteFromInsideCallbacksAreSafe) {
    auto& other = engine::GameObject::Create("other").transform();
    int otherCompletes = 0, selfCompletes = 0;
    auto victim = tweens().LocalMoveX(other, 1, 1).OnComplete([&] { ++otherCompletes; });
    // Declared ahead of the tween so that the callback can capture it by reference; the assignment
    // has filled it in by the time OnComplete runs.
    engine::TweenHandle self;
    self = tweens().Scale(t, 2, 0.1f).OnComplete([&] {
        ++selfCompletes;
        tweens().Kill(other);
        self.Kill(true);  // completing itself again is a no-op
        tweens().Complete(t);
    });
    // This ends both tweens on other in the first frame, so victim reports once and the plain
    // Kill(other) above, run on frame 8, finds nothing left.
    tweens().Scale(other, 3, 0.1f).OnUpdate([&] { tweens().Kill(other, true); });
    Seconds(0.2);
    EXPECT_EQ(selfCompletes, 1);
    EXPECT_EQ(otherCompletes, 1);  // completed by the first update of the scale
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

// Clear runs in the middle of the first frame's update, and the tween created second must not be
// updated in that same frame either.
TEST_F(Tweens, ClearFromACallbackEndsEverythingSafely) {
    int later = 0;
    tweens().Scale(t, 2, 0.1f).OnUpdate([&] { tweens().Clear(); });
    tweens().LocalMoveX(t, 1, 0.1f).OnUpdate([&] { ++later; });
    Frames(3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

// The first move ends on frame 4, and the tween its callback makes must not advance in that frame.
// One step later it has done 1 of its own 4 frames, so y is 0.25.
TEST_F(Tweens, TweenMadeInACallbackFirstMovesNextFrame) {
    engine::TweenHandle chained;
    tweens().LocalMoveX(t, 1, 0.05f).OnComplete([&] {
        chained = tweens().LocalMoveY(t, 1, 0.05f).SetEase(Ease::Linear);
    });
    Seconds(0.05);
    EXPECT_TRUE(chained.IsActive());
    EXPECT_EQ(t.localPosition().y, 0);
    Frames(1);
    EXPECT_NEAR(t.localPosition().y, 0.25f, kTol);
}

// The unique_ptr lets the engine be destroyed inside the test, one frame into an 80-frame tween,
// which must be dropped without completing.
TEST_F(Tweens, EngineTeardownWithRunningTweensIsClean) {
    auto local = std::make_unique<engine::Engine>();
    auto& tr = engine::GameObject::Create("x").transform();
    local->tweens().Scale(tr, 2, 1).OnComplete([] { FAIL() << "completed at teardown"; });
    local->Step(kDt);
    local.reset();
}

}  // namespace
