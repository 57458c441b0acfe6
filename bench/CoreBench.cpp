/*
 * Times four engine mechanisms: event posts, signal calls, coroutine resumption and the cloning of
 * an object tree. Each benchmark builds its objects before the timed loop and uses Counter as the
 * component that listens, waits or is copied.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/loop/Engine.h"
#include "game/events/EventDispatcher.h"

namespace {

// The fields listed in Describe are value, speed and link; hits is left out, being only a tally of
// received events.
struct Counter : engine::Component {
    int hits = 0;
    int value = 3;
    float speed = 1.5f;
    engine::Ref<engine::GameObject> link;
    void NextStepHandler(const game::EventParam&) { ++hits; }
    // Never finishes: each resumption goes round the loop once and suspends again, so the number
    // of waiting routines stays constant however many frames are stepped.
    engine::Routine Waits() {
        for (;;) co_await engine::NextFrame{};
    }
    static void Describe(engine::Fields<Counter>& f) {
        f("value", &Counter::value)("speed", &Counter::speed)("link", &Counter::link);
    }
};

void BusPostToTenHandlers(benchmark::State& state) {
    engine::Engine e;
    auto* bus = game::EventDispatcher::Instance();
    auto& go = engine::GameObject::Create("listeners");
    for (int i = 0; i < 10; ++i) {
        auto& c = go.AddComponent<Counter>();
        bus->RegisterListener(game::EventID::NextStep,
                              game::EventHandler::Of(&c, &Counter::NextStepHandler));
    }
    // One post reaches ten handlers on ten separate components, so the reported time covers all
    // ten calls.
    for (auto _ : state) bus->PostEvent(game::EventID::NextStep);
}
BENCHMARK(BusPostToTenHandlers);

// Owner-tied listeners are the dearer kind: each call checks its owner is alive.
void SignalToTenOwnedListeners(benchmark::State& state) {
    engine::Engine e;
    engine::Signal<int> signal;
    auto& go = engine::GameObject::Create("listeners");
    int hits = 0;
    for (int i = 0; i < 10; ++i)
        signal.AddListener(go.AddComponent<Counter>(), [&hits](int v) { hits += v; });
    // Each call adds 1 through each of the ten listeners, so hits grows by 10 per iteration.
    for (auto _ : state) signal.Invoke(1);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(SignalToTenOwnedListeners);

void ResumeTenThousandRoutines(benchmark::State& state) {
    engine::Engine e;
    auto& go = engine::GameObject::Create("runners");
    auto& c = go.AddComponent<Counter>();
    for (int i = 0; i < 10000; ++i) c.StartCoroutine(c.Waits());
    // One step resumes the 10,000 routines, so the time is for a whole frame and not for a single
    // routine.
    for (auto _ : state) e.Step(1.f / 60);
}
BENCHMARK(ResumeTenThousandRoutines)->Unit(benchmark::kMicrosecond);

void InstantiateThousandObjectTree(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::ComponentRegistry::Global().Register<Counter>("Counter");
    engine::Engine e;
    auto root = engine::GameObject::CreateDetached("root");
    std::vector<engine::GameObject*> nodes{root.get()};
    for (int i = 1; i < 1000; ++i) {
        auto child = engine::GameObject::CreateDetached("n" + std::to_string(i));
        engine::GameObject* raw = child.get();
        // Node i hangs under node i / 4 in whole numbers: 1 to 3 under the root, 4 to 7 under node
        // 1, and so on. This gives a tree several levels deep instead of one flat list.
        child->transform().SetParent(&nodes[static_cast<std::size_t>(i / 4)]->transform(), false);
        nodes.push_back(raw);
    }
    // Adds 3,000 components, each with a reference to the root, which is itself part of the tree
    // being cloned.
    for (auto* n : nodes)
        for (int k = 0; k < 3; ++k) n->AddComponent<Counter>().link = engine::Ref(*nodes[0]);
    for (auto _ : state) {
        // The copy goes out of scope inside the loop, so releasing it is timed as well.
        auto copy = engine::CloneDetached(*root);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(InstantiateThousandObjectTree)->Unit(benchmark::kMillisecond);

}  // namespace
