#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/sdl/SdlPtr.h"

namespace platform {

// Rasters drawn at another size than their own, scaled once and kept. On the software
// renderer a scaled, blended or tinted copy takes the blitter's slow path, several times
// a 1:1 copy; most art on a page stands still, so the scaling is done once and each frame
// copies 1:1. A copy that no frame drew for a while is let go, and beyond a pixel budget
// every copy the frame under way has not drawn.
class PrescaledArt {
public:
    explicit PrescaledArt(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `source` (its pixels named by `rasterId`, which no other raster shares), the part
    // `part` of it (null: all) scaled to `width` x `height` with the source's own sampling:
    // a texture to copy 1:1. Made now when not kept; null when it cannot be made. Call it
    // only while the renderer draws to its own output (no render target).
    SDL_Texture* Get(SDL_Texture* source, std::uint64_t rasterId, const SDL_Rect* part, int width,
                     int height, std::int64_t frame);
    // Lets go of the copies not drawn lately; once a frame.
    void Evict(std::int64_t frame);
    std::size_t size() const { return copies_.size(); }

private:
    struct Key {
        std::uint64_t rasterId;
        int x, y, w, h;  // the part; all zero: the whole raster
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        TexturePtr texture;
        std::int64_t lastUsed = 0;
        std::int64_t pixels = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::int64_t pixels_ = 0;
};

}  // namespace platform
