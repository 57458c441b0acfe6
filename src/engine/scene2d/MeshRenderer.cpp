#include "engine/scene2d/MeshRenderer.h"

#include <algorithm>

namespace engine {

bool MeshRenderer::IsWellFormed() const {
    return indices.size() % 3 == 0 && std::all_of(indices.begin(), indices.end(), [this](int i) {
               return i >= 0 && static_cast<std::size_t>(i) < vertices.size();
           });
}

}  // namespace engine
