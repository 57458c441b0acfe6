#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "ThrowAwayDataFolder.h"
#include "engine/EngineComponents.h"
#include "engine/SceneInput.h"
#include "engine/core/GameObject.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/view/SceneRenderer.h"
#include "game/GameSetup.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/SceneTargets.h"
#include "game/gameplay/level/Level.h"
#include "platform/headless/CountingRenderDevice.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The whole game as the app runs it headless: a fresh save, the main scene, and each frame
// the engine's step and the draw list.
class Game {
public:
    Game() {
        engine::RegisterEngineComponents();
        engine_ = std::make_unique<engine::Engine>();
        game::SetUpGame();
        engine_->input().raw.viewportSize(device_.ViewportSize());
        engine::ConnectInputToScene(engine_->input().hooks);
        renderer_ = std::make_unique<engine::SceneRenderer>(device_);
        if (auto scene = engine::LoadPrefab(PAGECRAFT_SOURCE_DIR "/assets/scenes/main.json"))
            engine_->scene().Adopt(std::move(scene));
        else
            loaded_ = false;
    }
    ~Game() {
        renderer_.reset();
        engine_->Quit();
        engine_.reset();
    }
    bool loaded() const { return loaded_; }
    engine::Engine& engine() { return *engine_; }
    std::size_t commands() const { return list_.Size(); }
    void Frame() {
        engine_->Step(kDt);
        renderer_->Build(engine_->scene(), list_);
    }

private:
    bench::ThrowAwayDataFolder data_{"pagecraft_bench_game"};
    platform::CountingRenderDevice device_{{540, 960}};
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
    engine::DrawList list_;
    bool loaded_ = true;
};

void ReportPercentiles(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

// One frame of the whole game while the built-in player plays from the home screen on,
// through the first levels; the counters give the spread over every frame timed.
void WholeGameFrameDuringAutoplay(benchmark::State& state) {
    Game g;
    if (!g.loaded()) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    game::AutoPlayer player({.levels = 1000, .seed = 1});
    std::vector<double> times;
    for (auto _ : state) {
        player.BeforeFrame(g.engine().input().raw);
        auto t0 = Clock::now();
        g.Frame();
        times.push_back(Ms(Clock::now() - t0));
    }
    ReportPercentiles(state, std::move(times));
}
BENCHMARK(WholeGameFrameDuringAutoplay)->Iterations(6000)->Unit(benchmark::kMillisecond);

// A frame of Level_1's page, shown, holding N placed items (copies of its last step's
// item); `commands` counts what the frame drew, so a page left hidden shows up.
void PageWithItems(benchmark::State& state) {
    Game g;
    game::AutoPlayer player({.levels = 1, .seed = 1});
    game::Level* level = nullptr;
    for (int i = 0; i < 6000 && !(level = game::SceneTargets::CurrentLevel()); ++i) {
        player.BeforeFrame(g.engine().input().raw);
        g.Frame();
    }
    if (!level || !level->bookInside) {
        state.SkipWithError("no level page came up");
        return;
    }
    engine::GameObject* item = nullptr;
    for (const auto& step : level->stepDatas)
        if (step && step->item) item = &step->item->gameObject();
    if (!item) {
        state.SkipWithError("the page has no item to copy");
        return;
    }
    // The page opens only once the cover is done: show it and everything above it.
    for (engine::Transform* t = level->bookInside.Get(); t; t = t->parent())
        t->gameObject().SetActive(true);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy = engine::Instantiate(*item, level->bookInside.Get());
        copy.SetActive(true);
        copy.transform().localPosition(
            {static_cast<float>(i % 40) * 0.1f - 2, static_cast<float>(i / 40 % 40) * 0.1f - 2, 0});
    }
    g.Frame();  // the copies wake
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = Clock::now();
        g.Frame();
        times.push_back(Ms(Clock::now() - t0));
    }
    ReportPercentiles(state, std::move(times));
    state.counters["commands"] = static_cast<double>(g.commands());
}
BENCHMARK(PageWithItems)->Arg(1000)->Arg(5000)->Iterations(300)->Unit(benchmark::kMillisecond);

// From nothing to the first frame's draw list: the game's set-up, the main scene loaded
// and woken, one step.
void ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto g = std::make_unique<Game>();
        g->Frame();
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ColdStartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
