/*
 * Keeps drawings of art as target textures, so a still piece is drawn once and then only copied.
 * Get stamps an entry with the frame and makes its texture on the second frame in a row; Pixels
 * reads that texture back into memory; Evict drops entries by their stamp. They share copies_ and
 * the running total pixels_, which has to rise and fall with each entry's own count. Evict belongs
 * after the frame's Get calls, since over budget it keeps only entries stamped with that frame.
 */
#include "platform/sdl/ArtCopies.h"

#include <bit>

namespace platform {
namespace {

// A copy no frame drew for this long goes.
constexpr std::int64_t kIdleFrames = 30;
// Beyond this many pixels kept (32 MiB), only the copies of the frame under way stay.
constexpr std::int64_t kPixelBudget = std::int64_t{1} << 23;

}  // namespace

std::size_t ArtCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.rasterId);
    for (auto v :
         {k.x, k.y, k.w, k.h, k.drawnWidth, k.drawnHeight, k.width, k.height, k.flip,
          std::bit_cast<int>(k.angle), std::bit_cast<int>(k.pivotX), std::bit_cast<int>(k.pivotY)})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

SDL_Texture* ArtCopies::Get(const Key& key, std::int64_t frame, Uint32 format, SDL_ScaleMode scale,
                            const std::function<bool()>& draw) {
    auto [it, first] = copies_.try_emplace(key);
    Copy& copy = it->second;
    // First asked for at frame 10, an entry is stamped 10 and stays empty; at frame 11 it is
    // drawn, as 10 == 11 - 1. A second request within one frame does not count.
    const bool askedLastFrame = !first && copy.lastUsed == frame - 1;
    copy.lastUsed = frame;
    if (copy.texture || !askedLastFrame) return copy.texture.get();
    TexturePtr made(
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.width, key.height));
    if (!made || SDL_SetRenderTarget(renderer_, made.get()) != 0) return nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // A new target's contents are undefined, so it is cleared before art is blended over it.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const bool drawn = draw();
    SDL_SetRenderTarget(renderer_, nullptr);  // the frame's viewport and clip come back
    if (!drawn) return nullptr;
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.get(), scale);
    // Stored only once drawing has worked; after a failure the entry stays empty and a request
    // next frame tries again.
    copy.texture = std::move(made);
    copy.pixels = std::int64_t{key.width} * key.height;
    pixels_ += copy.pixels;
    return copy.texture.get();
}

// Leaves lastUsed alone, so only Get keeps an entry alive.
std::optional<PixelSource> ArtCopies::Pixels(const Key& key) {
    auto it = copies_.find(key);
    if (it == copies_.end() || !it->second.texture) return std::nullopt;
    Copy& copy = it->second;
    if (!copy.readBack) {
        SurfacePtr read(
            SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!read || SDL_SetRenderTarget(renderer_, copy.texture.get()) != 0) return std::nullopt;
        const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                             read->pixels, read->pitch) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);  // the frame's viewport and clip come back
        if (!ok) return std::nullopt;
        copy.readBack = std::move(read);
        const std::int64_t count = std::int64_t{key.width} * key.height;
        // The memory copy counts too: a 100x50 copy weighs 5000 pixels, and 10000 once read back.
        copy.pixels += count;
        pixels_ += count;
    }
    const SDL_Surface* s = copy.readBack.get();
    return PixelSource{static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

void ArtCopies::Evict(std::int64_t frame) {
    const std::int64_t oldest = pixels_ > kPixelBudget ? frame : frame - kIdleFrames;
    std::erase_if(copies_, [&](const auto& entry) {
        if (entry.second.lastUsed >= oldest) return false;
        pixels_ -= entry.second.pixels;
        return true;
    });
}

}  // namespace platform
