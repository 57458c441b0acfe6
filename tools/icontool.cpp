// Rasterises the game's SVG icon into the PNG sizes a desktop wants at install.
// Usage: icontool ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string_view>

// Exit status is 2 for bad arguments, 1 for a failed read or write and 0 once the PNG is saved.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: icontool ICON.svg SIZE OUT.png\n", stderr);
        return 2;
    }
    std::string_view sizeText(argv[2]);
    int size = 0;
    auto [end, err] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // Parsing stops at the first non-digit, so "64px" yields 64 without an error; only the end
    // check rejects it.
    if (err != std::errc() || end != sizeText.data() + sizeText.size() || size < 8 || size > 1024) {
        std::fprintf(stderr, "icontool: size '%s' is not a whole number from 8 to 1024\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    // A failed open skips the loader and shares its null check below.
    SDL_Surface* surface = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not loading worked.
    if (in) SDL_RWclose(in);
    if (!surface) {
        std::fprintf(stderr, "icontool: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int saved = IMG_SavePNG(surface, argv[3]);
    // The result is kept in saved so the surface is freed on both paths.
    SDL_FreeSurface(surface);
    if (saved != 0) {
        std::fprintf(stderr, "icontool: cannot write %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}
