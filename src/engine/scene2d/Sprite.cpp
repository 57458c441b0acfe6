/*
 * Turns a sprite's path into a texture on demand and reads sprites from prefab JSON. Texture,
 * UvRect and, without a rect, SourceRect first call Resolve, which keeps the handle and size in
 * mutable members until the RenderContext generation moves on. Copies and loads therefore need no
 * device; only the first use does.
 */
#include "engine/scene2d/Sprite.h"

#include "engine/render/RenderDevice.h"
#include "engine/scene2d/RenderContext.h"

namespace engine {

Sprite Sprite::InDataFolder(std::string name) {
    Sprite s(std::move(name));
    s.inDataFolder = true;
    return s;
}

void Sprite::Resolve() const {
    std::uint64_t now = RenderContext::Generation();
    // The device lets pictures of the data folder go once unused: those are asked again.
    if (resolvedFor_ == now && !inDataFolder) return;
    resolvedFor_ = now;
    // Cleared before the early return, so a missing device or empty path leaves an empty handle
    // and zero size, not those of the previous device.
    texture_ = {};
    textureSize_ = {};
    RenderDevice* device = RenderContext::Device();
    if (!device || path.empty()) return;
    texture_ = inDataFolder ? device->LoadDataPicture(path) : device->LoadTexture(path);
    textureSize_ = device->TextureSize(texture_);
}

TextureHandle Sprite::Texture() const {
    Resolve();
    return texture_;
}

Rect Sprite::SourceRect() const {
    // An explicit rect answers without touching the texture, so the size is known even with no
    // device.
    if (rect) return *rect;
    Resolve();
    return {0, 0, textureSize_.x, textureSize_.y};
}

Rect Sprite::UvRect() const {
    Resolve();
    if (!rect || textureSize_.x <= 0 || textureSize_.y <= 0) return {0, 0, 1, 1};
    // A rect {64, 0, 64, 128} in a 256x128 texture gives {0.25, 0, 0.25, 1}.
    return {rect->x / textureSize_.x, rect->y / textureSize_.y, rect->w / textureSize_.x,
            rect->h / textureSize_.y};
}

bool FieldCodec<Sprite>::Load(const Json& j, Sprite& out, LoadContext& ctx) {
    // Keys left out of the JSON fall back to the defaults instead of keeping what `out` held
    // before.
    out = Sprite();
    if (j.is_null()) return true;
    if (j.is_string()) {
        out.path = j.get<std::string>();
        return true;
    }
    if (!j.is_object()) return ctx.Fail("expected a sprite path or {\"path\": ...}");
    const std::string base = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        // An error names the exact key, such as "icon.rect". The base name comes back only on
        // success, so a failed load leaves the field pointing at the culprit.
        ctx.field = base + "." + key;
        if (key == "path") {
            if (!FieldCodec<std::string>::Load(v, out.path, ctx)) return false;
        } else if (key == "rect") {
            Rect r;
            if (!LoadFloats(v, &r.x, 4, ctx)) return false;
            if (r.Empty()) return ctx.Fail("a sprite rect needs a positive size");
            out.rect = r;
        } else if (key == "pivot") {
            if (!FieldCodec<Vec2>::Load(v, out.pivot, ctx)) return false;
        } else if (key == "border") {
            // The array form fills four floats starting at left, so SpriteBorder must keep its
            // member order.
            SpriteBorder& b = out.border;
            if (v.is_number()) {
                if (!FieldCodec<float>::Load(v, b.left, ctx)) return false;
                b.bottom = b.right = b.top = b.left;
            } else if (!LoadFloats(v, &b.left, 4, ctx)) {
                return false;
            }
        } else if (key == "ppu") {
            if (!FieldCodec<float>::Load(v, out.pixelsPerUnit, ctx)) return false;
            if (out.pixelsPerUnit <= 0) return ctx.Fail("pixels per unit must be positive");
        } else {
            return ctx.Fail("unknown sprite key");
        }
    }
    ctx.field = base;
    // Only the object form insists on a path: null and an empty string load as no sprite.
    if (out.path.empty()) return ctx.Fail("a sprite needs a path");
    return true;
}

}  // namespace engine
