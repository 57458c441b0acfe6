#pragma once
#include <vector>

#include "engine/scene2d/MeshRenderer.h"

namespace engine {

// A stroke through `positions` (local, world units) `width` wide, drawn as one quad per
// segment in its mesh. Call Rebuild after changing the points or the width.
// Prefab fields: texture, color, sortingLayerName (or sortingLayer), sortingOrder,
// positions, width.
class LineRenderer : public MeshRenderer {
public:
    std::vector<Vec2> positions;
    float width = 0.05f;

    static void Describe(Fields<LineRenderer>& f) {
        DescribeSorting(f);
        f("texture", &MeshRenderer::texture)("color", &MeshRenderer::color)(
            "positions", &LineRenderer::positions)("width", &LineRenderer::width);
    }

    void SetPositions(std::vector<Vec2> points);
    void Rebuild();
};

}  // namespace engine
