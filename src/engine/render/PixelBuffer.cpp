/*
 * Reads single pixels with bounds checks and shrinks a picture by a whole factor, averaging the
 * source pixels that At returns.
 */
#include "engine/render/PixelBuffer.h"

#include <cstddef>

namespace engine {

Rgba8 PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    // Covers a byte array shorter than width and height call for.
    if (i + 3 >= rgba.size()) return {};
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

PixelBuffer Downscale(const PixelBuffer& pixels, int factor) {
    if (factor <= 1 || pixels.Empty()) return pixels;
    PixelBuffer out;
    // Whole division drops leftover edge pixels: a width of 101 at factor 2 gives 50, and the last
    // column is not read. A factor larger than a side gives 0 and so an empty result.
    out.width = pixels.width / factor;
    out.height = pixels.height / factor;
    if (out.Empty()) return {};
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const int n = factor * factor;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const Rgba8 p = pixels.At(x * factor + dx, y * factor + dy);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                }
            std::size_t i = (static_cast<std::size_t>(y) * out.width + x) * 4;
            // The mean is truncated: 0, 0, 255, 255 sum to 510 and give 127.
            for (int c = 0; c < 4; ++c) out.rgba[i + c] = static_cast<std::uint8_t>(sum[c] / n);
        }
    return out;
}

}  // namespace engine
