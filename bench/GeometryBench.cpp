/*
 * Times two outline operations on made-up shapes: cutting a spiky polygon with a line, and tracing
 * the edge of a filled shape in a pixel buffer. Both inputs are built once, outside the timed
 * loops.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/geometry/OutlineTracer.h"
#include "engine/geometry/PolygonSplitter.h"

namespace {
using engine::Polygon;
using engine::Vec2;

// A star of 32 spikes: 64 points, deeply concave.
Polygon Star64() {
    Polygon p;
    for (int i = 0; i < 64; ++i) {
        // Points are 5.625 degrees apart, with radius 5 at even and 2 at odd indices.
        float a = float(i) * 6.2831853f / 64, r = i % 2 ? 2.f : 5.f;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

void BM_SplitConcave64(benchmark::State& state) {
    const Polygon star = Star64();
    engine::PolygonSplitter splitter;
    // Both ends lie outside the star's radius of 5, so the slightly slanted cut crosses it
    // completely.
    for (auto _ : state) benchmark::DoNotOptimize(splitter.Split(star, {-6, 0.3f}, {6, -0.4f}));
}
BENCHMARK(BM_SplitConcave64)->Unit(benchmark::kMicrosecond);

void BM_TraceOutline512(benchmark::State& state) {
    engine::PixelBuffer b{512, 512, std::vector<std::uint8_t>(512 * 512 * 4, 0)};
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            float dx = float(x) - 256, dy = float(y) - 256, a = std::atan2(dy, dx);
            // The radius swings between 170 and 230 over five petals, so the shape stays clear of
            // the buffer's edges, 256 from the centre.
            float r = 200 + 30 * std::sin(a * 5);  // a flower
            // Only the alpha byte is written; colour stays zero inside and outside the shape.
            if (dx * dx + dy * dy < r * r)
                b.rgba[(std::size_t(y) * 512 + std::size_t(x)) * 4 + 3] = 255;
        }
    engine::OutlineTracer tracer;
    for (auto _ : state) benchmark::DoNotOptimize(tracer.Trace(b));
}
BENCHMARK(BM_TraceOutline512)->Unit(benchmark::kMillisecond);

}  // namespace
