/*
 * Gives drawing loops direct access to a texture's pixels. Get keeps one entry per raster id and
 * calls ReadBack when the entry is new; ReadBack copies the texture into a temporary target and
 * reads that into a surface. Evict drops entries by the frame Get last stamped on them.
 */
#include "platform/sdl/RasterPixels.h"

#include "engine/core/Log.h"

namespace platform {
namespace {

// Pixels no frame sampled for this long go.
constexpr std::int64_t kIdleFrames = 30;

}  // namespace

std::optional<PixelSource> RasterPixels::Get(std::uint64_t rasterId, SDL_Texture* texture,
                                             std::int64_t frame) {
    auto [it, first] = kept_.try_emplace(rasterId);
    Kept& kept = it->second;
    kept.lastUsed = frame;
    // Tried only for a new entry. A failure is kept as an empty surface, so it is not repeated or
    // logged each frame until Evict has dropped the entry.
    if (first) kept.surface = ReadBack(texture);
    const SDL_Surface* s = kept.surface.get();
    if (!s) return std::nullopt;
    // The pitch is in bytes and a pixel takes 4, so this is the row step in pixels.
    return PixelSource{static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

SurfacePtr RasterPixels::ReadBack(SDL_Texture* texture) {
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, &format, nullptr, &w, &h);
    // A texture's pixels are readable only as a target's: copied into one as they are.
    TexturePtr target(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // Switching the target comes last, so when any part fails there is no target to put back.
    bool read = target && out && SDL_SetRenderTarget(renderer_, target.get()) == 0;
    if (read) {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        // The texture is the caller's: its blend mode and tint are saved, neutralised so the copy
        // holds the raw pixels, and restored below whether or not the read worked.
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture, &a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        read = SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0 &&
               SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                                    out->pitch) == 0;
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetRenderTarget(renderer_, nullptr);  // the frame's viewport and clip come back
    }
    if (read) return out;
    engine::Log::WarningF("Art of {}x{} could not be read back ({}); SDL draws it", w, h,
                          SDL_GetError());
    return nullptr;
}

void RasterPixels::Evict(std::int64_t frame) {
    // At frame 100, pixels last asked for at 70 stay and those from 69 go.
    std::erase_if(kept_,
                  [&](const auto& entry) { return entry.second.lastUsed < frame - kIdleFrames; });
}

}  // namespace platform
