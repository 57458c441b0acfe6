#pragma once
#include <vector>

#include "engine/geometry/Polygon.h"

namespace engine {

// Splits a simple polygon, concave included, by a straight cut from `from` to `to` into
// every piece the cut separates. Clipping runs on integer coordinates (Clipper), so pieces
// that meet along the cut share their points exactly. Where the cut's line crosses the
// polygon beyond the segment's ends, the two sides stay joined there: a cut through one
// arm of a U leaves the other arm whole.
class PolygonSplitter {
public:
    // The pieces, counter-clockwise. A cut that separates nothing (it misses, stops short,
    // or runs along an edge) gives one piece: the polygon itself.
    std::vector<Polygon> Split(const Polygon& polygon, Vec2 from, Vec2 to) const;
};

}  // namespace engine
