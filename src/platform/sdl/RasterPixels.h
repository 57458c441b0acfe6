#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/sdl/SdlPtr.h"
#include "platform/sdl/SoftwareDraw.h"

namespace platform {

// The pixels of rasters that our own drawing loops sample (the page curl's faces), read
// back from their textures once and kept while frames draw them; one no frame drew for a
// while is let go.
class RasterPixels {
public:
    explicit RasterPixels(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The pixels of `texture`, whose pixels `rasterId` names, in 32-bit ARGB; none when
    // they cannot be read. Call it only while the renderer draws to its own output.
    std::optional<PixelSource> Get(std::uint64_t rasterId, SDL_Texture* texture,
                                   std::int64_t frame);
    // Lets go of the pixels not drawn lately; once a frame.
    void Evict(std::int64_t frame);

private:
    struct Kept {
        SurfacePtr surface;  // none: could not be read
        std::int64_t lastUsed = 0;
    };

    SurfacePtr ReadBack(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Kept> kept_;
};

}  // namespace platform
