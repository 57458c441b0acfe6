#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace platform {

// A device that draws nothing and counts what it is asked, for logic tests and
// benchmarks: every path gives a texture of `textureSize`, a text is `pixelSize / 2` wide
// per byte and one line high per '\n'-separated line.
class CountingRenderDevice : public engine::RenderDevice {
public:
    explicit CountingRenderDevice(engine::Vec2 viewport = {1080, 1920},
                                  engine::Vec2 textureSize = {100, 100})
        : viewport_(viewport), textureSize_(textureSize) {}

    engine::TextureHandle LoadTexture(std::string_view assetPath) override;
    engine::Vec2 TextureSize(engine::TextureHandle texture) const override;
    engine::TextureHandle RenderText(std::string_view text,
                                     const engine::TextStyle& style) override;
    void SetTextLanguage(std::string_view) override {}
    engine::Vec2 ViewportSize() const override { return viewport_; }
    void Clear(engine::Color) override {}
    void DrawQuad(const engine::QuadCommand&) override { ++stats_.quads; }
    void DrawGeometry(engine::TextureHandle, std::span<const engine::Vertex>,
                      std::span<const int>) override {
        ++stats_.geometries;
    }
    void SetClip(std::optional<engine::RectInt>) override {}
    void Present() override { ++stats_.frames; }
    engine::PixelBuffer ReadPixels() override { return {}; }
    const engine::RenderStats& Stats() const override { return stats_; }

    // The path a texture was loaded from; empty for text and unknown handles.
    std::string PathOf(engine::TextureHandle texture) const;
    void SetTextureSize(std::string_view path, engine::Vec2 size);

private:
    struct Entry {
        std::string path;
        engine::Vec2 size;
    };
    engine::Vec2 viewport_;
    engine::Vec2 textureSize_;
    std::vector<Entry> textures_{Entry{}};  // slot 0 is the empty handle
    std::unordered_map<std::string, engine::TextureHandle> byKey_;
    engine::RenderStats stats_;
};

}  // namespace platform
