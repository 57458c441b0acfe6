/*
 * Compares BlendCopy with SDL's own blitter pixel by pixel. For each tint, two equal backdrops are
 * built from the same seed; SDL draws the art on one, BlendCopy on the other, and the two must
 * match bit for bit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SoftwareDraw.h"

namespace {

using platform::SurfacePtr;

SurfacePtr Surface(int w, int h, std::uint32_t seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    // Every alpha from none to whole turns up, over colours that differ pixel to pixel.
    for (int i = 0; i < w * h; ++i) {
        // Unsigned arithmetic wraps, so a seed gives the same picture on each run and a failure
        // can be repeated.
        seed = seed * 1664525u + 1013904223u;
        px[i] = seed;
        // Where both rules apply, as at i = 35, the later one wins and the pixel is opaque.
        if (i % 7 == 0) px[i] &= 0x00FFFFFFu;
        if (i % 5 == 0) px[i] |= 0xFF000000u;
    }
    return s;
}

// Borrows the pixels, so the surface must outlive the result. The last value is the row stride in
// pixels of 4 bytes, not in bytes.
platform::PixelSource Source(const SDL_Surface& s) {
    return {static_cast<const std::uint32_t*>(s.pixels), s.w, s.h, s.pitch / 4};
}

// A tinted or translucent copy, blended by our loop, gives SDL's blitter's pixels exactly,
// cut off where it leaves the picture.
TEST(SoftwareDraw, TintedCopiesBlendAsSdlsBlitterDoes) {
    const std::vector<SDL_Color> tints = {
        {255, 247, 235, 255}, {74, 64, 84, 41}, {255, 255, 255, 128}, {0, 0, 0, 56}};
    const SurfacePtr art = Surface(37, 23, 7);
    for (const SDL_Color& tint : tints) {
        SurfacePtr bySdl = Surface(50, 40, 11), ours = Surface(50, 40, 11);
        SDL_SetSurfaceBlendMode(art.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(art.get(), tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(art.get(), tint.a);
        // The 37x23 art overhangs here: 30 columns and 15 rows land in the 50x40 target.
        // SDL_BlitSurface writes the clipped rectangle back, so it is made anew for each tint.
        SDL_Rect at{20, 25, 37, 23};
        ASSERT_EQ(SDL_BlitSurface(art.get(), nullptr, bySdl.get(), &at), 0);
        platform::PixelTarget target{
            static_cast<std::uint32_t*>(ours->pixels), ours->pitch / 4, {0, 0, 50, 40}};
        platform::BlendCopy(target, Source(*art), 20, 25, tint);
        const auto* a = static_cast<const std::uint32_t*>(bySdl->pixels);
        const auto* b = static_cast<const std::uint32_t*>(ours->pixels);
        // Caps the report at three pixels per tint.
        int unlike = 0;
        for (int i = 0; i < 50 * 40; ++i)
            if (a[i] != b[i] && ++unlike <= 3)
                ADD_FAILURE() << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b)
                              << "," << int(tint.a) << " at " << i % 50 << "," << i / 50 << ": "
                              << std::hex << a[i] << " from SDL, " << b[i];
    }
}

}  // namespace
