/*
 * Hands out texture handles without decoding images or drawing text. `textures_` holds path and
 * size by slot, and `byKey_` maps a request to its handle, so a repeated request returns the same
 * handle and is not counted again.
 */
#include "platform/headless/CountingRenderDevice.h"

#include <algorithm>

namespace platform {

engine::TextureHandle CountingRenderDevice::LoadTexture(std::string_view assetPath) {
    // The "file:" and "text:" prefixes keep a path and an equal text from sharing a cache entry.
    std::string key = "file:" + std::string(assetPath);
    if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
    ++stats_.imageRasterisations;
    textures_.push_back({std::string(assetPath), textureSize_});
    engine::TextureHandle h{static_cast<std::uint32_t>(textures_.size() - 1), 1};
    byKey_.emplace(std::move(key), h);
    return h;
}

void CountingRenderDevice::SetTextureSize(std::string_view path, engine::Vec2 size) {
    // Goes through LoadTexture, so a path not seen before is registered and counted here.
    textures_[LoadTexture(path).slot].size = size;
}

engine::Vec2 CountingRenderDevice::TextureSize(engine::TextureHandle texture) const {
    if (!texture || texture.slot >= textures_.size()) return {};
    return textures_[texture.slot].size;
}

engine::TextureHandle CountingRenderDevice::RenderText(std::string_view text,
                                                       const engine::TextStyle& style) {
    if (text.empty()) return {};
    // Size and wrap width are part of the key, since both change the measured result.
    std::string key = "text:" + std::string(text) + "\x1f" + std::to_string(style.pixelSize) +
                      "\x1f" + std::to_string(style.wrapWidth);
    if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
    ++stats_.textRasterisations;
    std::size_t longest = 0, lines = 1, run = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            run = 0;
        } else {
            longest = std::max(longest, ++run);
        }
    }
    // Ten bytes at pixel size 20 measure 100 wide. With a wrap width of 40, 100 / 40 truncates to
    // 2 extra lines, giving 40 by 60.
    float w = static_cast<float>(longest) * style.pixelSize / 2.f;
    if (style.wrapWidth > 0 && w > style.wrapWidth) {
        lines += static_cast<std::size_t>(w / style.wrapWidth);
        w = static_cast<float>(style.wrapWidth);
    }
    textures_.push_back({{}, {w, static_cast<float>(lines * style.pixelSize)}});
    engine::TextureHandle h{static_cast<std::uint32_t>(textures_.size() - 1), 1};
    byKey_.emplace(std::move(key), h);
    return h;
}

std::string CountingRenderDevice::PathOf(engine::TextureHandle texture) const {
    if (!texture || texture.slot >= textures_.size()) return {};
    return textures_[texture.slot].path;
}

}  // namespace platform
