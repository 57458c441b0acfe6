#pragma once
#include <vector>

#include "engine/geometry/Polygon.h"

namespace engine {

// Cuts a simple polygon into triangles by clipping ears, for drawing. Either winding is
// accepted; the triangles come out counter-clockwise. Collinear and repeated points are
// fine; a self-crossing outline gives what triangles it can and never loops forever.
class Triangulator {
public:
    // Appends three indices into `p` per triangle to `out`, each offset by `base`.
    void Triangulate(const Polygon& p, std::vector<int>& out, int base = 0);

private:
    bool IsEar(const Polygon& p, int prev, int cur, int next) const;
    std::vector<int> ring_;  // kept between calls for its memory
};

}  // namespace engine
