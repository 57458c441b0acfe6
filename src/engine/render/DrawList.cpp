/*
 * Records a frame's commands in order, with the vertices and indices of all geometry in two shared
 * pools that each command addresses by offset and count. Adding geometry can move a pool's memory,
 * so spans from Vertices and Indices hold only until the next AddGeometry or Clear.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool IsWholeTriangles(std::span<const int> indices, std::size_t vertexCount) {
    return indices.size() % 3 == 0 && std::all_of(indices.begin(), indices.end(), [&](int i) {
               return i >= 0 && static_cast<std::size_t>(i) < vertexCount;
           });
}

bool DrawList::AddGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                           std::span<const int> indices) {
    if (!IsWholeTriangles(indices, vertices.size())) {
        Log::ErrorF("DrawList: refused geometry of {} vertices with {} bad or uneven indices",
                    vertices.size(), indices.size());
        return false;
    }
    // No indices means nothing to draw, so this succeeds without adding a command.
    if (indices.empty()) return true;
    // The pool sizes are read before the inserts, so they mark where this geometry starts: with 4
    // vertices and 6 indices pooled, firstVertex is 4 and firstIndex is 6.
    GeometryCommand g{texture, vertices_.size(), vertices.size(), indices_.size(), indices.size()};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.emplace_back(g);
    return true;
}

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

std::span<const Vertex> DrawList::Vertices(const GeometryCommand& g) const {
    return std::span<const Vertex>(vertices_).subspan(g.firstVertex, g.vertexCount);
}

std::span<const int> DrawList::Indices(const GeometryCommand& g) const {
    return std::span<const int>(indices_).subspan(g.firstIndex, g.indexCount);
}

}  // namespace engine
