#include "platform/sdl/SoftwareDraw.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

using Pixel = std::uint32_t;

// SDL's integer blend: a channel times a weight, over 255, rounded down.
inline unsigned Mul(unsigned a, unsigned b) {
    return a * b / 255;
}

inline unsigned Channel(Pixel p, int shift) {
    return (p >> shift) & 0xFFu;
}

// Each of the four channels of `p` times `weight`, over 255, rounded down, two channels at a
// time: (x + 1 + (x >> 8)) >> 8 is x / 255 for every product of two channels.
inline Pixel Weigh(Pixel p, unsigned weight) {
    Pixel rb = (p & 0x00FF00FFu) * weight, ag = ((p >> 8) & 0x00FF00FFu) * weight;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = (ag + 0x00010001u + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// `src` (straight alpha, channels r, g, b and a) over `dst`, as SDL blends: the colour
// weighed by its alpha plus what is left of the pixel below.
inline Pixel Over(Pixel dst, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    const Pixel weighed = (a << 24) | (Mul(r, a) << 16) | (Mul(g, a) << 8) | Mul(b, a);
    return weighed + Weigh(dst, 255 - a);
}

// `texels[i]` times `tint` over `out[i]` for `count` pixels, as SDL blends a tinted copy.
// The sum is the same for every alpha (none: the pixel stays; whole: the texel replaces it),
// so four pixels at a time go through it without a branch.
void BlendRow(Pixel* out, const Pixel* texels, int count, SDL_Color tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    // Lanes are blue, green, red, alpha for each of two pixels.
    const __m128i tints =
        _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    auto over255 = [&](__m128i x) {  // x / 255 for every product of two channels
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    auto twoPixels = [&](__m128i src, __m128i dst) {
        src = over255(_mm_mullo_epi16(src, tints));
        // Each pixel's alpha in all its lanes; the alpha itself is not weighed by itself.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
        const __m128i weight =
            _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), _mm_and_si128(alphaLane, full));
        const __m128i weighed = over255(_mm_mullo_epi16(src, weight));
        const __m128i kept = over255(_mm_mullo_epi16(dst, _mm_sub_epi16(full, alpha)));
        return _mm_add_epi16(weighed, kept);
    };
    // Untinted, four texels of whole alpha replace the pixels and four of none leave them.
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        if (untinted) {
            const __m128i alpha = _mm_and_si128(src, alphas);
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, alphas)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), src);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(alpha, zero)) == 0xFFFF) continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i low = twoPixels(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i high = twoPixels(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        const Pixel texel = texels[i];
        const unsigned a = Mul(texel >> 24, tint.a);
        out[i] = Over(out[i], Mul(Channel(texel, 16), tint.r), Mul(Channel(texel, 8), tint.g),
                      Mul(Channel(texel, 0), tint.b), a);
    }
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {};
    return out;
}

// A triangle's corner: position in target pixels, texture coordinates in texels, colour
// in 0..255.
struct Corner {
    float x, y, u, v, r, g, b, a;
};

// The x where the edge from `p` to `q` crosses the row centre `y`. Either order gives the
// same value, so two triangles sharing an edge split its pixels with no gap or overlap.
float EdgeX(const Corner& p, const Corner& q, float y) {
    const bool ordered = p.y < q.y || (p.y == q.y && p.x <= q.x);
    const Corner& from = ordered ? p : q;
    const Corner& to = ordered ? q : p;
    return from.x + (y - from.y) * (to.x - from.x) / (to.y - from.y);
}

// How a quantity given at the three corners changes across the target.
struct Gradient {
    float atOrigin, perX, perY;
    float At(float x, float y) const { return atOrigin + perX * x + perY * y; }
};

Gradient GradientOf(const Corner& c0, const Corner& c1, const Corner& c2, float Corner::*q,
                    float area) {
    const float dq1 = c1.*q - c0.*q, dq2 = c2.*q - c0.*q;
    const float perX = (dq1 * (c2.y - c0.y) - dq2 * (c1.y - c0.y)) / area;
    const float perY = (dq2 * (c1.x - c0.x) - dq1 * (c2.x - c0.x)) / area;
    return {c0.*q - perX * c0.x - perY * c0.y, perX, perY};
}

void Triangle(const PixelTarget& target, const PixelSource& texture, Corner c0, Corner c1,
              Corner c2) {
    const float area = (c1.x - c0.x) * (c2.y - c0.y) - (c2.x - c0.x) * (c1.y - c0.y);
    if (area == 0 || !std::isfinite(area)) return;
    const Gradient u = GradientOf(c0, c1, c2, &Corner::u, area);
    const Gradient v = GradientOf(c0, c1, c2, &Corner::v, area);
    const bool uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g &&
                         c0.b == c1.b && c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    const Gradient r = GradientOf(c0, c1, c2, &Corner::r, area);
    const Gradient g = GradientOf(c0, c1, c2, &Corner::g, area);
    const Gradient b = GradientOf(c0, c1, c2, &Corner::b, area);
    const Gradient a = GradientOf(c0, c1, c2, &Corner::a, area);
    auto level = [](float c) { return static_cast<Uint8>(c); };
    const SDL_Color colour{level(c0.r), level(c0.g), level(c0.b), level(c0.a)};

    // Top to bottom; the long edge runs from the top corner to the bottom one.
    const Corner* sorted[3] = {&c0, &c1, &c2};
    std::sort(std::begin(sorted), std::end(sorted),
              [](const Corner* p, const Corner* q) { return p->y < q->y; });
    const Corner &top = *sorted[0], &mid = *sorted[1], &bottom = *sorted[2];
    const SDL_Rect& clip = target.clip;
    // Rows and columns whose centres lie inside, as SDL samples them.
    auto inside = [](float at, int from, int to) {
        return static_cast<int>(
            std::clamp(std::ceil(at - 0.5f), static_cast<float>(from), static_cast<float>(to)));
    };
    const int firstRow = inside(top.y, clip.y, clip.y + clip.h);
    const int endRow = inside(bottom.y, clip.y, clip.y + clip.h);
    const int lastTexelX = texture.width - 1, lastTexelY = texture.height - 1;
    for (int row = firstRow; row < endRow; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        const float longX = EdgeX(top, bottom, y);
        const float shortX = y < mid.y ? EdgeX(top, mid, y) : EdgeX(mid, bottom, y);
        const int first = inside(std::min(longX, shortX), clip.x, clip.x + clip.w);
        const int end = inside(std::max(longX, shortX), clip.x, clip.x + clip.w);
        if (first >= end) continue;
        const float x = static_cast<float>(first) + 0.5f;
        // Texels in 16.16 fixed point along the row (a sliver's steep slopes held in range).
        auto fixed = [](float f) {
            return static_cast<std::int64_t>(std::clamp(f, -1e6f, 1e6f) * 65536.f);
        };
        std::int64_t tu = fixed(u.At(x, y)), tv = fixed(v.At(x, y));
        const std::int64_t stepU = fixed(u.perX), stepV = fixed(v.perX);
        Pixel* out = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch;
        auto texelAt = [&] {
            const auto tx = std::clamp<std::int64_t>(tu >> 16, 0, lastTexelX);
            const auto ty = std::clamp<std::int64_t>(tv >> 16, 0, lastTexelY);
            tu += stepU, tv += stepV;
            return texture.pixels[ty * texture.pitch + tx];
        };
        // `n` texels along the row; a stretch that stays inside the texture (the most)
        // needs no clamping, and one along a texel row (upright art) no row step.
        auto gather = [&](Pixel* into, int n) {
            const std::int64_t endU = tu + stepU * (n - 1), endV = tv + stepV * (n - 1);
            const bool inside = std::min(tu, endU) >= 0 && std::min(tv, endV) >= 0 &&
                                (std::max(tu, endU) >> 16) <= lastTexelX &&
                                (std::max(tv, endV) >> 16) <= lastTexelY;
            if (!inside) {
                for (int k = 0; k < n; ++k) into[k] = texelAt();
            } else if (stepV == 0) {
                const Pixel* line = texture.pixels + (tv >> 16) * texture.pitch;
                for (int k = 0; k < n; ++k, tu += stepU) into[k] = line[tu >> 16];
            } else {
                for (int k = 0; k < n; ++k, tu += stepU, tv += stepV)
                    into[k] = texture.pixels[(tv >> 16) * texture.pitch + (tu >> 16)];
            }
        };
        if (uniform) {
            // The row's texels gathered a stretch at a time, then blended together.
            std::array<Pixel, 256> texels;
            for (int px = first; px < end;) {
                const int n = std::min<int>(end - px, texels.size());
                gather(texels.data(), n);
                BlendRow(out + px, texels.data(), n, colour);
                px += n;
            }
            continue;
        }
        float cr = r.At(x, y), cg = g.At(x, y), cb = b.At(x, y), ca = a.At(x, y);
        for (int px = first; px < end; ++px) {
            auto level = [](float c) { return static_cast<Uint8>(std::clamp(c, 0.f, 255.f)); };
            const Pixel texel = texelAt();
            BlendRow(out + px, &texel, 1, {level(cr), level(cg), level(cb), level(ca)});
            cr += r.perX, cg += g.perX, cb += b.perX, ca += a.perX;
        }
    }
}

}  // namespace

void BlendFill(const PixelTarget& target, const SDL_Rect& rect, SDL_Color color) {
    const SDL_Rect area = Intersect(rect, target.clip);
    if (area.w <= 0 || area.h <= 0 || color.a == 0) return;
    // SDL weighs the colour by its alpha once, then each pixel below by what is left.
    const unsigned keep = 255u - color.a;
    const Pixel weighed = (Pixel{color.a} << 24) | (Mul(color.r, color.a) << 16) |
                          (Mul(color.g, color.a) << 8) | Mul(color.b, color.a);
    for (int row = area.y; row < area.y + area.h; ++row) {
        Pixel* out = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch + area.x;
        for (int i = 0; i < area.w; ++i) out[i] = weighed + Weigh(out[i], keep);
    }
}

void BlendCopy(const PixelTarget& target, const PixelSource& source, int x, int y, SDL_Color tint) {
    const SDL_Rect area = Intersect({x, y, source.width, source.height}, target.clip);
    if (area.w <= 0 || area.h <= 0 || tint.a == 0) return;
    for (int row = area.y; row < area.y + area.h; ++row)
        BlendRow(target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch + area.x,
                 source.pixels + static_cast<std::ptrdiff_t>(row - y) * source.pitch + (area.x - x),
                 area.w, tint);
}

void BlendTriangles(const PixelTarget& target, const PixelSource& texture,
                    std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (!texture.pixels || texture.width <= 0 || texture.height <= 0) return;
    auto corner = [&](int index) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(index)];
        // SDL puts corners at whole pixels and on whole texels inside the texture (the far
        // edge on the last texel) before it draws.
        auto texel = [](float at, int size) {
            return std::clamp(std::trunc(at * static_cast<float>(size)), 0.f,
                              static_cast<float>(size - 1));
        };
        return Corner{std::trunc(v.position.x),
                      std::trunc(v.position.y),
                      texel(v.tex_coord.x, texture.width),
                      texel(v.tex_coord.y, texture.height),
                      static_cast<float>(v.color.r),
                      static_cast<float>(v.color.g),
                      static_cast<float>(v.color.b),
                      static_cast<float>(v.color.a)};
    };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        Triangle(target, texture, corner(indices[i]), corner(indices[i + 1]),
                 corner(indices[i + 2]));
}

bool IsUprightRectangle(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (indices.size() != 6) return false;
    const SDL_Vertex& first = vertices[static_cast<std::size_t>(indices[0])];
    // Every corner shares its x (and its texture's x) with one other, and its y likewise.
    for (int i : indices) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(i)];
        if (v.color.r != first.color.r || v.color.g != first.color.g ||
            v.color.b != first.color.b || v.color.a != first.color.a)
            return false;
        int sameX = 0, sameY = 0;
        for (int j : indices) {
            const SDL_Vertex& w = vertices[static_cast<std::size_t>(j)];
            if (w.position.x == v.position.x && w.position.y == v.position.y) continue;
            if (w.position.x == v.position.x) {
                if (w.tex_coord.x != v.tex_coord.x) return false;
                ++sameX;
            } else if (w.position.y == v.position.y) {
                if (w.tex_coord.y != v.tex_coord.y) return false;
                ++sameY;
            } else if (w.tex_coord.x == v.tex_coord.x || w.tex_coord.y == v.tex_coord.y) {
                return false;
            }
        }
        if (sameX == 0 || sameY == 0) return false;
    }
    return true;
}

}  // namespace platform
