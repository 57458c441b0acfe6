#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "platform/sdl/SdlPtr.h"

namespace platform {

// `source` rasterised `width` pixels wide, its height in proportion (0: its document
// size). Safe to call from any thread: it touches no renderer.
SurfacePtr RasterizeSvg(std::string_view source, int width);

// `surface` as the software renderer's screen holds its pixels (32-bit ARGB), or as it
// is when it already is: art in any other order is converted pixel by pixel on every
// copy and blend, at several times the cost. Safe on any thread.
SurfacePtr AsScreenPixels(SurfacePtr surface);

// True when every pixel of `surface` is fully opaque, so drawing it over anything needs
// no blending. Safe on any thread.
bool FullyOpaque(SDL_Surface* surface);

// The one colour of a fully opaque `surface` all of whose pixels are alike (a flat
// backdrop or dimmer), so it can be drawn as a fill; none otherwise. Safe on any thread.
std::optional<SDL_Color> UniformColor(SDL_Surface* surface);

// The document size the root element states in plain pixels (`width` and `height`,
// else the `viewBox`), read without drawing anything; none when it states other units
// or cannot be read, and only a raster can tell.
std::optional<engine::Vec2> SvgDocumentSize(std::string_view source);

}  // namespace platform
