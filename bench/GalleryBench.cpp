#include <benchmark/benchmark.h>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/loop/Engine.h"
#include "engine/view/SceneRenderer.h"
#include "game/GameComponents.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

// One whole frame of the gallery scene on the software renderer at 540×960: the scene
// step, the draw list, and the submit to the device.
void GalleryFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::Engine e;
    auto tpl = engine::LoadPrefab(PAGECRAFT_SOURCE_DIR "/assets/scenes/gallery.json");
    if (!tpl) {
        state.SkipWithError("the gallery scene did not load");
        return;
    }
    engine::Instantiate(*tpl);
    platform::HeadlessRenderDevice device(540, 960, PAGECRAFT_SOURCE_DIR "/assets");
    engine::SceneRenderer renderer(device);
    for (auto _ : state) {
        e.Step(1.f / 60);
        renderer.Render(e.scene());
        device.Present();
    }
}
BENCHMARK(GalleryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
