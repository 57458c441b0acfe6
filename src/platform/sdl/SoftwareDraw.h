#pragma once
#include <SDL.h>

#include <cstdint>
#include <span>

namespace platform {

// Our own loops for what SDL's software renderer does slowly: a translucent fill (a shade
// over the whole page) and textured, tinted triangles (the page curl). They write straight
// into 32-bit ARGB pixels and blend with the same integer sums as SDL's, so they give the
// pixels SDL would, to a step of rounding at the edges of triangles.

// 32-bit ARGB pixels to draw into, and the part of them that may change.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels from one row to the next
    SDL_Rect clip{};
};

// 32-bit ARGB pixels to sample.
struct PixelSource {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels from one row to the next
};

// Blends `color` over `rect` (target pixels) as SDL's blended fill does.
void BlendFill(const PixelTarget& target, const SDL_Rect& rect, SDL_Color color);

// Blends all of `source` over the target with its top-left corner at (x, y), 1:1, each
// texel times `tint`, as SDL's blitter does a tinted or translucent copy (an untinted one
// it blends by another, rounder sum, so that one is left to SDL).
void BlendCopy(const PixelTarget& target, const PixelSource& source, int x, int y, SDL_Color tint);

// Blends textured triangles over the target as SDL's software renderer draws them: corners
// at whole pixels, each pixel the texel under its centre (nearest, clamped at the edges)
// times the colour the corners' colours give there. Positions are target pixels, texture
// coordinates fractions of the texture; `indices` are whole triangles naming `vertices`.
void BlendTriangles(const PixelTarget& target, const PixelSource& texture,
                    std::span<const SDL_Vertex> vertices, std::span<const int> indices);

// True for two triangles making an upright rectangle of one colour, its texture upright
// on it: SDL draws that as a scaled copy (cheaper than its triangles, and sampled as a copy
// is), so it is left to SDL.
bool IsUprightRectangle(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

}  // namespace platform
