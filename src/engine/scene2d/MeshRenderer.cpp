#include "engine/scene2d/MeshRenderer.h"

#include "engine/render/DrawList.h"

namespace engine {

bool MeshRenderer::IsWellFormed() const {
    return IsWholeTriangles(indices, vertices.size());
}

}  // namespace engine
