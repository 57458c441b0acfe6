#pragma once
#include <string_view>
#include <vector>

#include "engine/render/TextStyle.h"
#include "platform/sdl/SdlPtr.h"

namespace platform {

// Lays `text` out with a font chain and renders it into one ARGB surface. Each word is
// set in the first font of the chain that has all its glyphs (a word no font covers
// goes glyph by glyph), so scripts mix in one line without empty boxes. Lines break at
// '\n' and, with a wrap width, between words and between CJK characters. Gives no
// surface for text with nothing to show or an empty chain.
SurfacePtr RasterizeText(std::string_view text, const std::vector<TTF_Font*>& chain,
                         const engine::TextStyle& style);

}  // namespace platform
