#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/sdl/SdlPtr.h"

namespace platform {

// One face of a font file (collections such as .ttc hold several).
struct FontFace {
    std::string path;
    int index = 0;
};

// Named font chains and the open fonts behind them. A chain lists faces in the order
// they are tried for each run of text, so a rounded Latin face can lead and broader
// faces fill in Cyrillic, Vietnamese and the CJK scripts.
class FontLibrary {
public:
    // Starts with "regular" and "bold": Quicksand, then Noto Sans, then Noto Sans CJK.
    FontLibrary();

    // Defines or replaces a chain.
    void DefineSet(const std::string& name, std::vector<FontFace> faces);

    // The opened fonts of chain `name` at `pixelSize`, in chain order; faces that fail to
    // open are left out (logged once each). An unknown chain falls back to "regular".
    // The fonts live as long as the library.
    std::vector<TTF_Font*> Open(std::string_view name, int pixelSize);

private:
    TTF_Font* OpenFace(const FontFace& face, int pixelSize);

    std::map<std::string, std::vector<FontFace>, std::less<>> sets_;
    std::map<std::tuple<std::string, int, int>, FontPtr> open_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
