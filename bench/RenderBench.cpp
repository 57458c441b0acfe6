#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace {

using namespace engine;

// A frame of the size the game ships at: `sprites` textured quads `width` wide over the
// viewport, turned or not, opaque or not, under a full-screen shade of `shade` opacity
// (0: none), and three lines of cached text.
void Frame(benchmark::State& state, bool turned, float alpha, float width = 80, float shade = 0) {
    platform::HeadlessRenderDevice device(540, 960, PAGECRAFT_SOURCE_DIR "/tests/data/render");
    TextureHandle sprite = device.LoadTexture("halves.svg");
    const int sprites = static_cast<int>(state.range(0));
    DrawList list;
    for (int i = 0; i < sprites; ++i) {
        float x = std::fmod(i * 73.f, 500.f), y = std::fmod(i * 131.f, 900.f);
        list.AddQuad({.texture = sprite,
                      .dest = {x, y, width, width / 2},
                      .rotation = turned ? std::fmod(i * 17.f, 360.f) : 0.f,
                      .tint = {1, 1, 1, alpha}});
    }
    if (shade > 0) list.AddQuad({.dest = {0, 0, 540, 960}, .tint = {0.09f, 0.07f, 0.1f, shade}});
    TextStyle style{.pixelSize = 32, .color = {0.29f, 0.25f, 0.33f, 1}};
    for (auto _ : state) {
        device.Clear({0.85f, 0.66f, 0.42f, 1});
        device.Execute(list);
        for (int line = 0; line < 3; ++line) {
            TextureHandle t = device.RenderText("Pagecraft — Привет — 你好", style);
            Vec2 size = device.TextureSize(t);
            device.DrawQuad({.texture = t, .dest = {20, 100.f + line * 60, size.x, size.y}});
        }
        device.Present();
    }
    state.SetItemsProcessed(state.iterations() * sprites);
}

void BM_RotatedSprites(benchmark::State& state) {
    Frame(state, true, 1);
}
void BM_UnrotatedSprites(benchmark::State& state) {
    Frame(state, false, 1);
}
// Tape and fades: the software blitter's alpha-modulated path is the slow one.
void BM_TranslucentRotatedSprites(benchmark::State& state) {
    Frame(state, true, 0.85f);
}

// Art drawn a little smaller than its raster (its size bucket), as most art on a page is.
void BM_ScaledTranslucentSprites(benchmark::State& state) {
    Frame(state, false, 0.85f, 90);
}
// A popup or an ad over the page: everything under a translucent full-screen shade.
void BM_SpritesUnderShade(benchmark::State& state) {
    Frame(state, false, 1, 90, 0.9f);
}

// Panels over the page and the house ad: `state.range(0)` translucent full-screen shades
// stacked over a page of art.
void BM_StackedShades(benchmark::State& state) {
    platform::HeadlessRenderDevice device(540, 960, PAGECRAFT_SOURCE_DIR "/tests/data/render");
    TextureHandle page = device.LoadTexture("halves.svg");
    DrawList list;
    list.AddQuad({.texture = page, .dest = {20, 100, 500, 250}});
    for (int i = 0; i < state.range(0); ++i)
        list.AddQuad({.dest = {0, 0, 540, 960}, .tint = {0.09f, 0.07f, 0.1f, 0.5f}});
    for (auto _ : state) {
        device.Clear({0.85f, 0.66f, 0.42f, 1});
        device.Execute(list);
        device.Present();
    }
}

// A sheet the size of the page curling: its front cut at the fold, the shadow fading
// along the fold, the flap's shadow and the flap, each textured triangles.
void BM_PageCurlTriangles(benchmark::State& state) {
    platform::HeadlessRenderDevice device(540, 960, PAGECRAFT_SOURCE_DIR "/tests/data/render");
    TextureHandle sheet = device.LoadTexture("halves.svg");
    const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    const Color shade{0, 0, 0, 0.22f}, clear{0, 0, 0, 0}, dark{0, 0, 0, 0.45f};
    auto mesh = [&](DrawList& l, std::array<Vec2, 4> at, std::array<Color, 4> colours) {
        const std::array<Vec2, 4> uv{Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::vector<Vertex> v;
        for (int i = 0; i < 4; ++i) v.push_back({at[i], uv[i], colours[i]});
        l.AddGeometry(sheet, v, quad);
    };
    const Color white = Color::White();
    DrawList list;
    mesh(list, {Vec2{70, 150}, {400, 160}, {430, 820}, {60, 810}}, {white, white, white, white});
    mesh(list, {Vec2{330, 155}, {400, 160}, {440, 820}, {370, 815}}, {clear, dark, dark, clear});
    mesh(list, {Vec2{300, 170}, {480, 240}, {500, 700}, {330, 830}}, {shade, shade, shade, shade});
    mesh(list, {Vec2{290, 160}, {470, 230}, {490, 690}, {320, 820}}, {white, white, white, white});
    for (auto _ : state) {
        device.Clear({0.85f, 0.66f, 0.42f, 1});
        device.Execute(list);
        device.Present();
    }
}

// What a text costs the first time it is shown (each iteration a new string).
void BM_TextRasterisation(benchmark::State& state) {
    platform::HeadlessRenderDevice device(540, 960, PAGECRAFT_SOURCE_DIR "/tests/data/render");
    TextStyle style{.pixelSize = 32, .wrapWidth = 400};
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            device.RenderText("Level " + std::to_string(n++) + " — Xin chào — 你好", style));
}

}  // namespace

BENCHMARK(BM_RotatedSprites)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnrotatedSprites)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslucentRotatedSprites)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledTranslucentSprites)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesUnderShade)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackedShades)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageCurlTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextRasterisation)->Unit(benchmark::kMicrosecond);
