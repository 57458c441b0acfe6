#include <benchmark/benchmark.h>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/io/AssetPaths.h"
#include "engine/loop/Engine.h"
#include "game/GameSetup.h"

namespace {

// The level loader's build: Level_1's page copied from its loaded template into the
// scene, where it wakes (the copy is taken down again outside the timing).
void BuildLevel1Page(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::SetAssetRoot(PAGECRAFT_SOURCE_DIR "/assets");
    engine::RegisterEngineComponents();
    game::SetUpGame();
    engine::Engine e;
    auto tpl = engine::LoadPrefab(PAGECRAFT_SOURCE_DIR "/assets/levels/Level_1.json");
    if (!tpl) {
        state.SkipWithError("Level_1 did not load");
        return;
    }
    auto& parent = engine::GameObject::Create("Level");
    for (auto _ : state) {
        engine::GameObject& page = engine::Instantiate(*tpl, &parent.transform());
        state.PauseTiming();
        engine::DestroyImmediate(&page);
        state.ResumeTiming();
    }
}
BENCHMARK(BuildLevel1Page)->Unit(benchmark::kMicrosecond);

}  // namespace
