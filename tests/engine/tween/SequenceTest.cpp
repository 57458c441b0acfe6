/*
 * Checks tween sequences: where children land on the timeline, and how looping, completing,
 * killing and nesting treat them as one. A sequence is built by chained calls, then the world is
 * stepped and the targets are read. The fixture supplies the transform `t`, the tween system and
 * the stepping helpers. A quarter second is 20 frames, so 80 frames make a second, and callbacks
 * are checked by frame number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestWorld.h"
#include "engine/core/Log.h"

namespace {

using engine::Ease;
using engine::LoopType;

constexpr float kTol = 1e-4f;

struct Sequences : ::testing::Test, TweenTestWorld {};

TEST_F(Sequences, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    std::vector<std::string> log;
    auto& other = engine::GameObject::Create("other").transform();
    // Makes a callback that logs its name and the frame it ran in. `what` is copied because the
    // callback outlives the call to `mark`.
    auto mark = [&](std::string what) {
        return [&log, what, this] {
            log.push_back(what + "@" + std::to_string(engine.time().frameCount));
        };
    };
    // The move in x takes 0 to 0.25 s and the joined scale starts with it. The interval lasts
    // until 0.375, where the callback, the move in y and the inserted move all start; both moves
    // end at 0.625, frame 50. Calls due at the same time keep the order they were added in, so
    // "call" precedes "b" in frame 30.
    auto seq = tweens().Sequence();
    seq.Append(tweens().LocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear).OnComplete(mark("a")))
        .Join(tweens().Scale(t, 2, 0.125f).SetEase(Ease::Linear))
        .AppendInterval(0.125f)
        .AppendCallback(mark("call"))
        .Append(tweens().LocalMoveY(t, 1, 0.25f).SetEase(Ease::Linear).OnStart(mark("b")))
        .Insert(0.375f, tweens().LocalMoveX(other, 4, 0.25f).SetEase(Ease::Linear))
        .OnComplete(mark("done"));

    Seconds(0.125);
    EXPECT_NEAR(t.localPosition().x, 0.5f, kTol);
    EXPECT_NEAR(t.localScale().x, 2, kTol);
    Seconds(0.125);
    EXPECT_NEAR(t.localPosition().x, 1, kTol);
    Seconds(0.125);
    EXPECT_NEAR(t.localPosition().y, 0, kTol);
    EXPECT_NEAR(other.localPosition().x, 0, kTol);
    Seconds(0.125);
    EXPECT_NEAR(t.localPosition().y, 0.5f, kTol);
    EXPECT_NEAR(other.localPosition().x, 2, kTol);
    Seconds(0.125);
    EXPECT_NEAR(t.localPosition().y, 1, kTol);
    EXPECT_NEAR(other.localPosition().x, 4, kTol);
    EXPECT_EQ(log, (std::vector<std::string>{"a@20", "call@30", "b@30", "done@50"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, PlacedTweensRunOnlyInTheirSequence) {
    auto move = tweens().LocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear);
    auto seq = tweens().Sequence().AppendInterval(0.25f).Append(move);
    // Once appended, the move is no longer counted or run by itself. On its own it would have
    // reached 1 after the first quarter second, while the sequence is still in its interval.
    EXPECT_EQ(tweens().ActiveCount(), 1);
    Seconds(0.25);
    EXPECT_EQ(t.localPosition().x, 0);
    Seconds(0.25);
    EXPECT_NEAR(t.localPosition().x, 1, kTol);

    engine::LogCapture logs;
    auto started = tweens().LocalMoveY(t, 1, 1);
    Frames(1);
    // A tween that has already run cannot be placed: Append logs a warning and leaves it playing
    // on its own.
    tweens().Sequence().Append(started);
    EXPECT_EQ(logs.Containing("[Tween] ", engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(started.IsActive());
}

TEST_F(Sequences, LoopsRestartAndYoyo) {
    std::vector<int> calls;
    auto seq = tweens().Sequence();
    seq.Append(tweens().LocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { calls.push_back(static_cast<int>(engine.time().frameCount)); })
        .Append(tweens().LocalMoveX(t, 0, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart);
    // One pass lasts 0.5 s, so 0.625 is 0.125 into the second, where x is halfway to 1 again. The
    // callback sits at 0.25 in each pass, so it runs at 0.25 and 0.75 s, frames 20 and 60.
    Seconds(0.625);
    EXPECT_NEAR(t.localPosition().x, 0.5f, kTol);
    Seconds(0.375);
    EXPECT_NEAR(t.localPosition().x, 0, kTol);
    EXPECT_EQ(calls, (std::vector<int>{20, 60}));
    EXPECT_FALSE(seq.IsActive());

    auto& other = engine::GameObject::Create("other").transform();
    tweens()
        .Sequence()
        .Append(tweens().LocalMoveY(other, 2, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The second pass runs backwards: at 0.75 s it is halfway back from 2, so at 1, and it ends
    // where it began.
    Seconds(0.75);
    EXPECT_NEAR(other.localPosition().y, 1, kTol);
    Seconds(0.25);
    EXPECT_NEAR(other.localPosition().y, 0, kTol);
}

TEST_F(Sequences, KillAndCompleteTheWholeSequence) {
    int done = 0;
    auto seq = tweens().Sequence().SetTarget(t).SetId("seq");
    seq.Append(tweens().LocalMoveX(t, 1, 0.5f).OnComplete([&] { ++done; }))
        .Append(tweens().LocalMoveY(t, 1, 0.5f))
        .OnComplete([&] { ++done; });
    Frames(2);
    // Completing by target counts the sequence once, not its children. Both moves jump to their
    // ends, even the one that had not begun, and the child's and the sequence's callbacks both
    // run.
    EXPECT_EQ(tweens().Complete(t), 1);
    EXPECT_EQ(t.localPosition(), (engine::Vec3{1, 1, 0}));
    EXPECT_EQ(done, 2);

    auto silent = tweens().Sequence().SetId("quiet");
    silent.Append(tweens().LocalMoveX(t, 3, 0.5f).OnComplete([&] { ++done; }));
    // With false the values still jump to the end but callbacks stay silent, so `done` remains 2.
    silent.Complete(false);
    EXPECT_EQ(t.localPosition().x, 3);
    EXPECT_EQ(done, 2);

    auto killed = tweens().Sequence().SetId("gone");
    killed.Append(tweens().LocalMoveX(t, 0, 0.5f));
    // Killing leaves the value where it is: x stays at 3 and never heads for 0.
    EXPECT_EQ(tweens().Kill("gone"), 1);
    Frames(4);
    EXPECT_EQ(t.localPosition().x, 3);
}

TEST_F(Sequences, ChildWhoseTargetDiesIsSkipped) {
    auto& doomed = engine::GameObject::Create("doomed");
    int done = 0;
    tweens()
        .Sequence()
        .Append(tweens().Scale(doomed.transform(), 2, 0.25f).OnComplete([&] { done += 10; }))
        .Join(tweens().LocalMoveX(t, 1, 0.5f))
        .OnComplete([&] { ++done; });
    Frames(2);
    engine::DestroyImmediate(&doomed);
    Seconds(0.5);
    EXPECT_NEAR(t.localPosition().x, 1, kTol);
    EXPECT_EQ(done, 1);
}

struct NestedSequences : ::testing::Test, TweenTestWorld {};

TEST_F(NestedSequences, ASequenceInsideASequencePlaysOnItsTimeline) {
    auto inner = tweens().Sequence();
    // The inner sequence lasts 0.25 s, the first half of it waiting. Placed after the outer move
    // it spans 0.25 to 0.5, so x starts only at 0.375 and is halfway at 0.4375.
    inner.AppendInterval(0.125f).Append(tweens().LocalMoveX(t, 1, 0.125f).SetEase(Ease::Linear));
    int done = 0;
    tweens()
        .Sequence()
        .Append(tweens().LocalMoveY(t, 1, 0.25f).SetEase(Ease::Linear))
        .Append(inner)
        .OnComplete([&] { ++done; });
    // The inner sequence now belongs to the outer one, so only one is counted.
    EXPECT_EQ(tweens().ActiveCount(), 1);
    Seconds(0.375);
    EXPECT_NEAR(t.localPosition().y, 1, kTol);
    EXPECT_NEAR(t.localPosition().x, 0, kTol);
    Seconds(0.0625);
    EXPECT_NEAR(t.localPosition().x, 0.5f, kTol);
    Seconds(0.0625);
    EXPECT_NEAR(t.localPosition().x, 1, kTol);
    EXPECT_EQ(done, 1);
}

}  // namespace
