#include "engine/scene2d/SpriteQuads.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A tiled sprite repeats at most this often per axis; tinier tiles are a data fault.
constexpr int kMaxTilesPerAxis = 256;

}  // namespace

QuadCommand QuadFor(const Affine2D& m, const UiRect& local, TextureHandle texture,
                    std::optional<Rect> source, Color tint) {
    Vec2 ex{m.a, m.b}, ey{m.c, m.d};
    float w = ex.Length() * local.width, h = ey.Length() * local.height;
    // On a y-down screen an unmirrored map turns x towards -y: its cross product is negative.
    bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;
    float angle = std::atan2(ex.y, ex.x) * kRad2Deg;
    QuadCommand q;
    q.texture = texture;
    q.source = source;
    q.tint = tint;
    if (mirrored) {
        // A mirror is a horizontal flip after a turn half-way round; prefer the smaller turn.
        q.flipX = true;
        angle = angle > 0 ? angle - 180 : angle + 180;
    }
    if (std::abs(angle) < 1e-3f) angle = 0;
    q.rotation = angle;
    Vec2 c = m.Apply(local.center());
    q.dest = {c.x - w / 2, c.y - h / 2, w, h};
    return q;
}

void AddSpriteQuads(DrawList& list, const Affine2D& m, const UiRect& local, const Sprite& sprite,
                    SpriteDrawMode mode, float unitsPerPixel, Color tint) {
    TextureHandle tex = sprite.Texture();
    Rect src = sprite.SourceRect();
    if (!sprite.HasArt() || src.Empty()) {
        list.AddQuad(QuadFor(m, local, {}, std::nullopt, tint));
        return;
    }
    if (mode == SpriteDrawMode::Simple || (mode == SpriteDrawMode::Sliced && !sprite.border.Any())) {
        list.AddQuad(QuadFor(m, local, tex, sprite.rect, tint));
        return;
    }
    if (mode == SpriteDrawMode::Sliced) {
        const SpriteBorder& b = sprite.border;
        // Borders in local units, shrunk together when the rectangle is smaller than them.
        float l = b.left * unitsPerPixel, r = b.right * unitsPerPixel;
        float bo = b.bottom * unitsPerPixel, t = b.top * unitsPerPixel;
        if (l + r > local.width && l + r > 0) {
            float k = local.width / (l + r);
            l *= k, r *= k;
        }
        if (bo + t > local.height && bo + t > 0) {
            float k = local.height / (bo + t);
            bo *= k, t *= k;
        }
        const float xs[4] = {local.x, local.x + l, local.x + local.width - r,
                             local.x + local.width};
        const float ys[4] = {local.y, local.y + bo, local.y + local.height - t,
                             local.y + local.height};
        const float sxs[4] = {src.x, src.x + b.left, src.x + src.w - b.right, src.x + src.w};
        // Source rows run down the texture while local rows run up.
        const float sys[4] = {src.y + src.h, src.y + src.h - b.bottom, src.y + b.top, src.y};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                UiRect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                Rect part{sxs[col], sys[row + 1], sxs[col + 1] - sxs[col],
                          sys[row] - sys[row + 1]};
                if (cell.width <= 0 || cell.height <= 0 || part.Empty()) continue;
                list.AddQuad(QuadFor(m, cell, tex, part, tint));
            }
        return;
    }
    // Tiled from the bottom-left corner; the last column and row are cut.
    float tw = src.w * unitsPerPixel, th = src.h * unitsPerPixel;
    if (tw <= 0 || th <= 0) return;
    int nx = std::min(kMaxTilesPerAxis, static_cast<int>(std::ceil(local.width / tw - 1e-4f)));
    int ny = std::min(kMaxTilesPerAxis, static_cast<int>(std::ceil(local.height / th - 1e-4f)));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float x = local.x + i * tw, y = local.y + j * th;
            float fw = std::min(1.f, (local.x + local.width - x) / tw);
            float fh = std::min(1.f, (local.y + local.height - y) / th);
            UiRect cell{x, y, tw * fw, th * fh};
            // A cut row keeps the tile's lower part: the texture's bottom rows.
            Rect part{src.x, src.y + src.h * (1 - fh), src.w * fw, src.h * fh};
            list.AddQuad(QuadFor(m, cell, tex, part, tint));
        }
}

}  // namespace engine
