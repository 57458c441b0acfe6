#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

// A device that draws nothing and counts what it is asked, for logic tests and
// benchmarks: every path gives a texture of `textureSize`, a text is `pixelSize / 2` wide
// per byte and one line high per '\n'-separated line. 
class CountingRenderDevice : public RenderDevice {
public:
    explicit CountingRenderDevice(Vec2 viewport = {1080, 1920}, Vec2 textureSize = {100, 100})
        : viewport_(viewport), textureSize_(textureSize) {}

    TextureHandle LoadTexture(std::string_view assetPath) override;
    Vec2 TextureSize(TextureHandle texture) const override;
    TextureHandle RenderText(std::string_view text, const TextStyle& style) override;
    void SetTextLanguage(std::string_view) override {}
    Vec2 ViewportSize() const override { return viewport_; }
    void Clear(Color) override {}
    void DrawQuad(const QuadCommand&) override { ++stats_.quads; }
    void DrawGeometry(TextureHandle, std::span<const Vertex>, std::span<const int>) override {
        ++stats_.geometries;
    }
    void SetClip(std::optional<RectInt>) override {}
    void Present() override { ++stats_.frames; }
    PixelBuffer ReadPixels() override { return {}; }
    const RenderStats& Stats() const override { return stats_; }

    // The path a texture was loaded from; empty for text and unknown handles.
    std::string PathOf(TextureHandle texture) const;
    void SetTextureSize(std::string_view path, Vec2 size);

private:
    struct Entry {
        std::string path;
        Vec2 size;
    };
    Vec2 viewport_;
    Vec2 textureSize_;
    std::vector<Entry> textures_{Entry{}};  // slot 0 is the empty handle
    std::unordered_map<std::string, TextureHandle> byKey_;
    RenderStats stats_;
};

}  // namespace engine
