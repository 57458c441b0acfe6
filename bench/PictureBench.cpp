#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/render/DrawList.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

using namespace engine;

// The finished page kept for the album as the win shows it: a page-sized picture of the
// tilted sheet and a few items, drawn a part a frame as the game does. `slowest_part_ms`
// is what the worst frame pays for it; the whole picture's time is the iteration's.
void BM_KeptPagePicture(benchmark::State& state) {
    platform::HeadlessRenderDevice device(540, 960, PAGECRAFT_SOURCE_DIR "/tests/data/render");
    TextureHandle art = device.LoadTexture("halves.svg");
    DrawList list;
    list.AddQuad({.texture = art, .dest = {24, 18, 720, 960}, .rotation = -3});
    list.AddQuad({.texture = art, .dest = {44, 38, 680, 920}, .rotation = -3});
    for (int i = 0; i < 6; ++i)
        list.AddQuad({.texture = art,
                      .dest = {80.f + i * 90, 120.f + i * 120, 280, 280},
                      .rotation = -3.f + i * 11});
    device.ArtReadyFor(list);  // as the game waits for the art before it draws
    device.WaitForArt();
    constexpr auto kPart = std::chrono::microseconds(4000);  // as SceneRenderer shares it out
    double slowest = 0;
    for (auto _ : state) {
        std::unique_ptr<PictureDrawing> picture =
            device.StartPicture(769, 996, Color{0, 0, 0, 0}, list);
        for (bool done = false; !done;) {
            const auto start = std::chrono::steady_clock::now();
            done = picture->DrawSome(kPart);
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
        }
        benchmark::DoNotOptimize(picture->TakePixels());
    }
    state.counters["slowest_part_ms"] = slowest;
}

}  // namespace

BENCHMARK(BM_KeptPagePicture)->Unit(benchmark::kMillisecond);
