#pragma once
#include <vector>

#include "engine/scene2d/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Textured triangles on a canvas, in the element's local space (canvas units), for
// interface shapes a rectangle cannot be: curled sheets, cut pieces. The world twin is
// MeshRenderer. `uv` runs over the whole texture in [0, 1], v down; `colors` multiply
// the texels per vertex (empty: all white) and `color` multiplies everything.
// Prefab fields: texture, color, raycastTarget, vertices, uv, colors, indices.
class MeshImage : public Graphic {
public:
    Sprite texture;
    std::vector<Vec2> vertices;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<int> indices;  // three per triangle

    static void Describe(Fields<MeshImage>& f) {
        DescribeGraphic(f);
        f("texture", &MeshImage::texture)("vertices", &MeshImage::vertices)("uv", &MeshImage::uv)(
            "colors", &MeshImage::colors)("indices", &MeshImage::indices);
    }

    void Clear();
    // Whole triangles naming existing vertices. One that is not draws nothing and is
    // reported once.
    bool IsWellFormed() const;

private:
    friend class SceneRenderer;
    mutable bool reportedBadMesh_ = false;
};

}  // namespace engine
