#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// One 8-bit RGBA pixel.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// A frame read back from a device: rows top to bottom, tightly packed RGBA bytes.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y); outside the buffer gives transparent black.
    Rgba8 At(int x, int y) const;
};

// `pixels` made `factor` times smaller each way, each pixel the mean of its square.
PixelBuffer Downscale(const PixelBuffer& pixels, int factor);

}  // namespace engine
