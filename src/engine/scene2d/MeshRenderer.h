#pragma once
#include <vector>

#include "engine/core/Ref.h"

#include "engine/scene2d/Renderer.h"
#include "engine/scene2d/Sprite.h"

namespace engine {

class SpriteRenderer;

// Textured triangles in the object's local space (world units), for parts that bend:
// skinned pieces, curled pages, cut shapes. Drawn as geometry, so keep it for shapes a
// rectangle cannot be. `uv` runs over the whole texture in [0, 1], v down.
// Prefab fields: texture (a sprite path), color, vertices, uv, colors, indices,
// sortingLayerName (or sortingLayer), sortingOrder.
class MeshRenderer : public Renderer {
public:
    Sprite texture;
    Color color = Color::White();
    std::vector<Vec2> vertices;
    std::vector<Vec2> uv;
    std::vector<Color> colors;  // per vertex; empty: all white
    std::vector<int> indices;   // three per triangle
    // A sprite this mesh draws in place of (a cut piece of it): while set and alive, the
    // mesh sorts at its layer and order and takes its colour.
    Ref<SpriteRenderer> standInFor;

    static void Describe(Fields<MeshRenderer>& f) {
        DescribeSorting(f);
        f("texture", &MeshRenderer::texture)("color", &MeshRenderer::color)(
            "vertices", &MeshRenderer::vertices)("uv", &MeshRenderer::uv)(
            "colors", &MeshRenderer::colors)("indices", &MeshRenderer::indices);
    }

    // Whole triangles naming existing vertices. A mesh that is not draws nothing and is
    // reported once.
    bool IsWellFormed() const;
    // Where the mesh sorts and how it is tinted, after standInFor.
    const Renderer& SortingSource() const;
    Color DrawColor() const;

private:
    friend class SceneRenderer;
    mutable bool reportedBadMesh_ = false;
};

}  // namespace engine
