/*
 * Turns SVG text into pixels and finds out what drawing them will need. RasterizeSvg() makes a
 * surface, AsScreenPixels() takes it over and may swap it for a converted one, and FullyOpaque()
 * and UniformColor() scan a surface under its lock to tell whether blending, or the image itself,
 * can be spared. SvgDocumentSize() draws nothing: it parses the root tag's text and gives none for
 * units it can't turn into pixels. The functions share no state.
 */
#include "platform/sdl/SvgRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace platform {
namespace {

// The rasteriser sizes a document in whole pixels, rounding down.
std::optional<engine::Vec2> WholePixels(float w, float h) {
    // Written as a negated "and" so that NaN fails too. 24.9 by 16.2 gives 24 by 16; a side of 0.5
    // would round down to nothing and gives none.
    if (!(w >= 1 && h >= 1 && w < 1e6f && h < 1e6f)) return std::nullopt;
    return engine::Vec2(std::floor(w), std::floor(h));
}

// A plain number, optionally in "px"; none for any other unit or text.
std::optional<float> PixelLength(std::string_view text) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // NaN, zero and negative numbers end here; an infinite one passes and is turned down by
    // WholePixels().
    if (ec != std::errc() || !(v > 0)) return std::nullopt;
    // What follows the number decides: "12.5px" leaves "px" and gives 12.5, while "50%" leaves "%"
    // and gives none.
    std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (!rest.empty() && rest != "px") return std::nullopt;
    return v;
}

// The value of attribute `name` inside the start tag `tag`, or none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        std::size_t after = at + name.size();
        // The character before must be white space, or "width" would also match the end of
        // "stroke-width". A false match moves the search on past it.
        bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        if (starts && after + 1 < tag.size() && tag[after] == '=' &&
            (tag[after + 1] == '"' || tag[after + 1] == '\'')) {
            // The value ends at the same kind of quote that opened it, so the other kind may occur
            // inside.
            std::size_t close = tag.find(tag[after + 1], after + 2);
            if (close == std::string_view::npos) return std::nullopt;
            return tag.substr(after + 2, close - after - 2);
        }
        at = after;
    }
    return std::nullopt;
}

// Reads four numbers parted by spaces or commas and keeps the last two, the width and height: "0 0
// 100 50" gives 100 by 50. Fewer than four, or another separator, gives none.
std::optional<engine::Vec2> ViewBoxSize(std::string_view box) {
    float v[4];
    const char* p = box.data();
    const char* end = box.data() + box.size();
    for (float& f : v) {
        while (p < end && (*p == ' ' || *p == ',')) ++p;
        auto [next, ec] = std::from_chars(p, end, f);
        if (ec != std::errc()) return std::nullopt;
        p = next;
    }
    return WholePixels(v[2], v[3]);
}

}  // namespace

SurfacePtr RasterizeSvg(std::string_view source, int width) {
    // The stream reads `source` in place without a copy, so the text has to stay alive until the
    // image is loaded.
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
    // A height of 0 lets the loader derive it from the width.
    SurfacePtr surface(width > 0 ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return surface;
}

SurfacePtr AsScreenPixels(SurfacePtr surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // When the conversion fails the original is handed back: slower to draw, but still the right
    // picture.
    return converted ? std::move(converted) : std::move(surface);
}

bool FullyOpaque(SDL_Surface* surface) {
    if (!surface) return false;
    const SDL_PixelFormat* f = surface->format;
    if (!f->Amask) return true;
    // False is the cautious answer for pixels that can't be read here: it costs a blend, where a
    // wrong true would lose transparency.
    if (f->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

std::optional<SDL_Color> UniformColor(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->format->BytesPerPixel != 4 ||
        SDL_LockSurface(surface) != 0)
        return std::nullopt;
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    const Uint32 first = *reinterpret_cast<const Uint32*>(pixels);
    bool alike = true;
    for (int y = 0; y < surface->h && alike; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(pixels + std::ptrdiff_t(y) * surface->pitch);
        // Raw pixel values are compared, so the colour is unpacked just once, after the scan, and
        // its one alpha stands for the whole surface.
        alike = std::all_of(row, row + surface->w, [first](Uint32 p) { return p == first; });
    }
    SDL_UnlockSurface(surface);
    SDL_Color c{};
    SDL_GetRGBA(first, surface->format, &c.r, &c.g, &c.b, &c.a);
    if (!alike || c.a != 255) return std::nullopt;
    return c;
}

std::optional<engine::Vec2> SvgDocumentSize(std::string_view source) {
    std::size_t open = source.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = source.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = source.substr(open, close - open);
    auto w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (w && h) {
        auto pw = PixelLength(*w), ph = PixelLength(*h);
        if (!pw || !ph) return std::nullopt;  // percent, mm, em: leave it to the rasteriser
        return WholePixels(*pw, *ph);
    }
    // With one side stated and the other missing, the size is left to the rasteriser, not guessed
    // from the viewBox.
    if (w || h) return std::nullopt;
    auto box = Attribute(tag, "viewBox");
    return box ? ViewBoxSize(*box) : std::nullopt;
}

}  // namespace platform
