#include <benchmark/benchmark.h>

#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/io/AssetPaths.h"
#include "engine/loop/Engine.h"
#include "game/GameSetup.h"

namespace {

// The level loader's build: a page (Level_<arg>) copied from its loaded template into the
// scene, where it wakes (the copy is taken down again outside the timing). Every shipped
// page, since the later ones carry more steps and art than Level_1.
void BuildPage(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::SetAssetRoot(PAGECRAFT_SOURCE_DIR "/assets");
    engine::RegisterEngineComponents();
    engine::Engine e;
    game::SetUpGame();
    std::string name = "Level_" + std::to_string(state.range(0));
    auto tpl = engine::LoadPrefab(PAGECRAFT_SOURCE_DIR "/assets/levels/" + name + ".json");
    if (!tpl) {
        state.SkipWithError((name + " did not load").c_str());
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
BENCHMARK(BuildPage)->DenseRange(1, 30)->Unit(benchmark::kMicrosecond);

}  // namespace
