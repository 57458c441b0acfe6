/*
 * Times the tween manager alone by calling its Advance directly rather than stepping the engine.
 * One benchmark advances endless tweens that stay alive from frame to frame; the other creates its
 * tweens and runs them past their end in every iteration.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kTweens = 10000;

// Objects with one endless tween each; `mixed` spreads them over the kinds the game uses.
struct TweenField {
    engine::Engine engine;
    engine::TimeState frame;

    explicit TweenField(bool mixed) {
        // Both clocks get the same step, so a tween moves on whichever of them it follows.
        frame.deltaTime = frame.unscaledDeltaTime = 1.f / 60.f;
        auto& tweens = engine.tweens();
        for (int i = 0; i < kTweens; ++i) {
            auto& t = engine::GameObject::Create("o").transform();
            // Mixed gives 2,500 tweens of each kind (i = 5 is a move); otherwise all are scales.
            int kind = mixed ? i % 4 : 0;
            if (kind == 0)
                tweens.Scale(t, 2, 1)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::InOutCubic);
            else if (kind == 1)
                tweens.LocalMove(t, {3, 1, 0}, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
            else if (kind == 2)
                tweens.LocalRotateBy(t, {0, 0, -360}, 2)
                    .SetLoops(-1, engine::LoopType::Incremental);
            else
                tweens.ShakePosition(t, 1).SetLoops(-1);
        }
        // Keeps the cost of a tween's first advance out of the timed loop.
        engine.tweens().Advance(frame);  // everyone started
    }
};

void AdvanceTenThousand(benchmark::State& state) {
    TweenField field(state.range(0) != 0);
    for (auto _ : state) field.engine.tweens().Advance(field.frame);
    state.counters["tweens"] = field.engine.tweens().ActiveCount();
}
BENCHMARK(AdvanceTenThousand)->Arg(0)->Arg(1)->ArgNames({"mixed"})->Unit(benchmark::kMicrosecond);

void CreateAndFinishTenThousand(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Transform*> objects;
    for (int i = 0; i < kTweens; ++i)
        objects.push_back(&engine::GameObject::Create("o").transform());
    engine::TimeState frame;
    // One second outlasts the 0.5 second tweens, so a single Advance ends them and none pile up
    // over the iterations.
    frame.deltaTime = frame.unscaledDeltaTime = 1.f;
    for (auto _ : state) {
        for (auto* t : objects) engine.tweens().Scale(*t, 2, 0.5f).SetEase(engine::Ease::OutCubic);
        engine.tweens().Advance(frame);
    }
}
BENCHMARK(CreateAndFinishTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
