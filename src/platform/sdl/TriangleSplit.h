#pragma once
#include <SDL.h>

#include <span>
#include <vector>

namespace platform {

// SDL 2.26's software triangle filler finds each pixel's texel with 32-bit sums that
// overflow, and so read outside the texture, once four times a triangle's doubled area in
// pixels times the texture's longer side passes 2^31: a page-sized piece of a poster in a
// kept picture gets there. Such triangles are halved across their longest edge until each
// is well under it; the halves map the texture as the whole did.
//
// New corners are appended to `vertices` and the triangles to draw written to `out`.
// False, with `out` untouched, when no triangle needs it.
bool SplitForSoftwareFill(std::vector<SDL_Vertex>& vertices, std::span<const int> indices,
                          int textureSide, std::vector<int>& out);

}  // namespace platform
