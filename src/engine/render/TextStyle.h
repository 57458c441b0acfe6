#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// How a string is rasterised. Two texts with the same string and an equal style share
// one cached texture.
struct TextStyle {
    std::string fontSet = "regular";  // a font chain the device knows, e.g. "regular", "bold"
    int pixelSize = 32;               // the font's em size in pixels
    Color color = Color::White();
    int wrapWidth = 0;                  // lines longer than this many pixels wrap; 0: only at '\n'
    TextAlign align = TextAlign::Left;  // of each line inside the widest one

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
