#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SoftwareDraw.h"

namespace platform {

// Art drawn otherwise than its raster stands (scaled, turned), drawn once into a copy and
// kept. On the software renderer a scaled, blended or tinted copy takes the blitter's slow
// path, several times a 1:1 copy, and a turned one is scaled, turned and blended anew
// every frame; most art on a page stands still, so each frame copies the kept copy 1:1
// instead. A copy is made the second frame in a row it is asked for, so art that moves
// every frame makes none; one no frame drew for a while is let go, and beyond a pixel
// budget every copy the frame under way has not drawn.
class ArtCopies {
public:
    // What a copy shows: a raster (`rasterId` names its pixels; no other raster shares
    // it), the part of it (all zero: the whole), and how it is drawn into the copy.
    struct Key {
        std::uint64_t rasterId = 0;
        int x = 0, y = 0, w = 0, h = 0;
        int drawnWidth = 0, drawnHeight = 0;  // the art's size in the copy
        int width = 0, height = 0;            // the copy's size
        float angle = 0, pivotX = 0, pivotY = 0;
        int flip = 0;
        bool operator==(const Key&) const = default;
    };

    explicit ArtCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The copy for `key`, in `format` sampled with `scale`: kept, or made now by `draw`,
    // which draws into the renderer's target (cleared to transparent) and says whether it
    // could. Null when it is not made yet or cannot be; then draw the art directly. Call
    // it only while the renderer draws to its own output (no render target).
    SDL_Texture* Get(const Key& key, std::int64_t frame, Uint32 format, SDL_ScaleMode scale,
                     const std::function<bool()>& draw);
    // The pixels of the copy made for `key`, in 32-bit ARGB, read back the first time they
    // are asked for (our own loops blend them); none when there is no copy or they cannot
    // be read. Call it only while the renderer draws to its own output.
    std::optional<PixelSource> Pixels(const Key& key);
    // Lets go of the copies not drawn lately; once a frame.
    void Evict(std::int64_t frame);

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        TexturePtr texture;   // none yet: asked once
        SurfacePtr readBack;  // its pixels, once asked for
        std::int64_t lastUsed = 0;
        std::int64_t pixels = 0;  // kept, read back ones included
    };

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::int64_t pixels_ = 0;
};

}  // namespace platform
