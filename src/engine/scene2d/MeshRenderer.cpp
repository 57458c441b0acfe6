/*
 * Checks a mesh's indices and chooses whose sorting and colour it uses: those of the sprite it
 * stands in for, or its own when that ref is empty.
 */
#include "engine/scene2d/MeshRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene2d/SpriteRenderer.h"

namespace engine {

bool MeshRenderer::IsWellFormed() const {
    return IsWholeTriangles(indices, vertices.size());
}

const Renderer& MeshRenderer::SortingSource() const {
    if (const SpriteRenderer* sprite = standInFor.Get()) return *sprite;
    return *this;
}

Color MeshRenderer::DrawColor() const {
    if (const SpriteRenderer* sprite = standInFor.Get()) return sprite->color;
    return color;
}

}  // namespace engine
