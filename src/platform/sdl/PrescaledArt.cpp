/*
 * Scales a raster, or part of one, into a target texture on first request and returns that texture
 * while it is kept. Get looks in copies_ first and stamps what it finds with the frame; Evict
 * drops entries by that stamp and takes their pixels off the total that decides between its two
 * limits. Evict belongs after the frame's Get calls, or going over budget would drop copies still
 * in use.
 */
#include "platform/sdl/PrescaledArt.h"

#include <functional>

namespace platform {
namespace {

// A copy no frame drew for this long goes.
constexpr std::int64_t kIdleFrames = 30;
// Beyond this many pixels kept (32 MiB), only the copies of the frame under way stay.
constexpr std::int64_t kPixelBudget = std::int64_t{1} << 23;

}  // namespace

std::size_t PrescaledArt::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.rasterId);
    // Multiplying at each step makes the order count, so x = 1, y = 2 and x = 2, y = 1 mix
    // differently.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

SDL_Texture* PrescaledArt::Get(SDL_Texture* source, std::uint64_t rasterId, const SDL_Rect* part,
                               int width, int height, std::int64_t frame) {
    Key key{rasterId, 0, 0, 0, 0, width, height};
    if (part) key.x = part->x, key.y = part->y, key.w = part->w, key.h = part->h;
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture.get();
    }
    Uint32 format = 0;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_GetTextureScaleMode(source, &scale);
    // The same pixel format as the source, so the renderer scales it as a plain stretch.
    TexturePtr copy(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy || SDL_SetRenderTarget(renderer_, copy.get()) != 0) return nullptr;
    // Without blending or tint the stretch overwrites the whole target, alpha included, so its
    // undefined contents need no clearing.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const bool drawn = SDL_RenderCopy(renderer_, source, part, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!drawn) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy.get(), scale);
    // Taken before the move below empties `copy`.
    SDL_Texture* made = copy.get();
    const std::int64_t pixels = std::int64_t{width} * height;
    pixels_ += pixels;
    copies_.emplace(key, Copy{std::move(copy), frame, pixels});
    return made;
}

void PrescaledArt::Evict(std::int64_t frame) {
    // At frame 100 within budget, a copy last drawn at 70 stays and one from 69 goes.
    const std::int64_t oldest = pixels_ > kPixelBudget ? frame : frame - kIdleFrames;
    std::erase_if(copies_, [&](const auto& entry) {
        if (entry.second.lastUsed >= oldest) return false;
        pixels_ -= entry.second.pixels;
        return true;
    });
}

}  // namespace platform
