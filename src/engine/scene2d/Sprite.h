#pragma once
#include <optional>
#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/render/Rect.h"
#include "engine/render/TextureHandle.h"

namespace engine {

// Nine-slice borders in the sprite's pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A picture to draw: (a part of) a texture under assets/, where its origin is and how big
// it is in world units. Prefabs name one by path ("art/covers/rose.svg") or as an object
// { "path", "rect": [x, y, w, h], "pivot": [x, y], "border": n or [l, b, r, t], "ppu" }.
// The texture loads on first use through the RenderContext's device, which caches it.
// A picture the game kept in the data folder is a sprite made in code with InDataFolder;
// no prefab can name one.
struct Sprite {
    std::string path;           // empty: no sprite
    bool inDataFolder = false;  // `path` is a PNG under the data folder, not under assets/
    std::optional<Rect> rect;   // part of the texture in its authored pixels, y down; none: all
    Vec2 pivot{0.5f, 0.5f};     // the origin as a fraction of the rect, from its bottom-left
    float pixelsPerUnit = 100;
    SpriteBorder border;

    Sprite() = default;
    Sprite(std::string assetPath) : path(std::move(assetPath)) {}
    // The PNG `name` (relative) in the data folder, as the game wrote it.
    static Sprite InDataFolder(std::string name);

    bool HasArt() const { return !path.empty(); }
    // The texture, or the empty handle with no device or no path.
    TextureHandle Texture() const;
    // The drawn part in authored pixels: the rect, else the whole texture.
    Rect SourceRect() const;
    Vec2 PixelSize() const { return SourceRect().Size(); }
    // The drawn part as texture coordinates ([0, 1], v down); the whole texture when the
    // size is not known yet.
    Rect UvRect() const;
    // The size in world units.
    Vec2 WorldSize() const { return PixelSize() / pixelsPerUnit; }

    bool operator==(const Sprite& o) const {
        return path == o.path && inDataFolder == o.inDataFolder && rect == o.rect &&
               pivot == o.pivot && pixelsPerUnit == o.pixelsPerUnit && border == o.border;
    }

private:
    void Resolve() const;

    mutable TextureHandle texture_;
    mutable Vec2 textureSize_;
    mutable std::uint64_t resolvedFor_ = 0;  // the RenderContext generation of the handle
};

template <>
struct FieldCodec<Sprite> {
    static bool Load(const Json& j, Sprite& out, LoadContext& ctx);
};

}  // namespace engine
