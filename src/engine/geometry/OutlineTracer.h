#pragma once
#include <cstdint>

#include "engine/geometry/Polygon.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

// A picture's outline from its alpha: the edge of the opaque pixels (alpha at least
// `threshold`) around the first opaque pixel in reading order, followed along pixel
// edges, then simplified so no point strays more than `tolerance` pixels from it.
// Points are in the picture's pixels, y down, clockwise on screen (so counter-clockwise
// once y points up). A picture
// with no opaque pixel gives no outline.
class OutlineTracer {
public:
    std::uint8_t threshold = 128;
    float tolerance = 1.5f;

    Polygon Trace(const PixelBuffer& picture) const;
};

// Drops points that stray less than `tolerance` from a closed outline (Douglas-Peucker).
Polygon Simplify(const Polygon& closed, float tolerance);

}  // namespace engine
