#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/TextureHandle.h"

namespace engine {

// A rectangle, textured or solid, placed by its unrotated rectangle and turned about a
// pivot. Devices draw it as one blit, never as triangles.
struct QuadCommand {
    TextureHandle texture;       // empty: a solid rectangle in `tint`
    Rect dest;                   // where the unrotated rectangle lands, in viewport pixels
    std::optional<Rect> source;  // part of the texture in its native size; empty: all of it
    float rotation = 0;          // degrees, clockwise on screen
    Vec2 pivot{0.5f, 0.5f};      // the turning point as a fraction of `dest`
    bool flipX = false;
    bool flipY = false;
    Color tint = Color::White();  // multiplies the texels; `a` is the opacity
};

// One corner of a triangle: viewport pixels, texture coordinates in [0, 1] of the whole
// texture, and a colour that multiplies the texel.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color = Color::White();
};

// Triangles out of the list's shared pools: `indexCount` indices from `firstIndex`, each
// naming a vertex counted from `firstVertex`.
struct GeometryCommand {
    TextureHandle texture;  // empty: the vertex colours alone
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

// Limits every later command to a rectangle of the viewport, or lifts the limit.
struct ClipCommand {
    std::optional<RectInt> rect;
};

using DrawCommand = std::variant<QuadCommand, GeometryCommand, ClipCommand>;

// True when `indices` are whole triangles naming vertices below `vertexCount`.
bool IsWholeTriangles(std::span<const int> indices, std::size_t vertexCount);

// The commands of one frame in painting order. Whoever builds the list sorts it; the
// device executes it as it stands. Clear it and refill it every frame: its pools keep
// their memory.
class DrawList {
public:
    void AddQuad(const QuadCommand& quad) { commands_.emplace_back(quad); }
    // Copies the triangles into the pools. Indices are relative to `vertices`; a list
    // whose index count is not a multiple of three, or that names a missing vertex, is
    // refused and gives false.
    bool AddGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                     std::span<const int> indices);
    void SetClip(const RectInt& rect) { commands_.emplace_back(ClipCommand{rect}); }
    void ClearClip() { commands_.emplace_back(ClipCommand{}); }
    void Clear();

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    std::span<const Vertex> Vertices(const GeometryCommand& g) const;
    std::span<const int> Indices(const GeometryCommand& g) const;
    std::size_t Size() const { return commands_.size(); }

private:
    std::vector<DrawCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
