/*
 * Empties the mesh arrays together and checks that the indices form whole triangles over the
 * vertices.
 */
#include "engine/ui/MeshImage.h"

#include "engine/render/DrawList.h"

namespace engine {

void MeshImage::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    indices.clear();
}

bool MeshImage::IsWellFormed() const {
    return IsWholeTriangles(indices, vertices.size());
}

}  // namespace engine
