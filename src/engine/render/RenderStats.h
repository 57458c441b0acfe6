#pragma once
#include <cstdint>

namespace engine {

// Running totals since the device was made; tests and benchmarks read them.
struct RenderStats {
    std::int64_t imageRasterisations = 0;  // PNG decodes and SVG rasterisations
    std::int64_t rastersOnDraw = 0;        // of those, made inside a draw: art nobody prepared
    std::int64_t textRasterisations = 0;   // strings laid out and rendered
    std::int64_t quads = 0;
    std::int64_t geometries = 0;
    std::int64_t frames = 0;  // presents
};

}  // namespace engine
