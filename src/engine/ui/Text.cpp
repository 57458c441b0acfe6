#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/LineBreaks.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Utf8.h"
#include "engine/scene2d/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The line width the rasteriser wraps at: whole pixels, rounded down.
int WrapPixels(float wrapUnits, float pixelsPerUnit) {
    return wrapUnits > 0 ? static_cast<int>(std::floor(wrapUnits * pixelsPerUnit)) : 0;
}

TextAlign LineAlign(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0:
            return TextAlign::Left;
        case 1:
            return TextAlign::Center;
        default:
            return TextAlign::Right;
    }
}
}  // namespace

TextStyle Text::StyleAt(float pixelsPerUnit, float wrapUnits) const {
    return StyleFor(FittedFontSize(), pixelsPerUnit, wrapUnits);
}

TextStyle Text::StyleFor(int size, float pixelsPerUnit, float wrapUnits) const {
    TextStyle s;
    s.fontSet = font;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
    s.color = Color::White();  // tinted at draw time, so colour changes reuse the raster
    s.wrapWidth = WrapPixels(wrapUnits, pixelsPerUnit);
    s.align = LineAlign(alignment);
    return s;
}

float Text::PixelsPerUnit() const {
    // Measured at the size it is drawn, scaled boxes included: glyph widths do not scale
    // exactly with the pixel size, and a word that fits at one size may not at another.
    if (const Transform* t = &transform(); Canvas::RootOf(gameObject())) {
        const Affine2D m = Canvas::LocalToScreen(*t);
        const float scale = Vec2{m.a, m.b}.Length();
        if (scale > 0) return scale;
    }
    return 1.f;
}

Vec2 Text::Measure(float wrapUnits) const {
    Measured& m = wrapUnits > 0 ? wrapped_ : unwrapped_;
    const float scale = PixelsPerUnit();
    std::uint64_t generation = RenderContext::Generation();
    int size = FittedFontSize();
    if (m.text == text && m.font == font && m.fontSize == size && m.wrapUnits == wrapUnits &&
        m.scale == scale && m.generation == generation)
        return m.size;
    m = {text, font, size, wrapUnits, scale, generation, {}};
    m.size = MeasureAt(size, wrapUnits, scale);
    return m.size;
}

Vec2 Text::MeasureAt(int size, float wrapUnits, float scale) const {
    return MeasureAt(Shown(), size, wrapUnits, scale);
}

Vec2 Text::MeasureAt(const std::string& s, int size, float wrapUnits, float scale) const {
    RenderDevice* device = RenderContext::Device();
    if (!device || s.empty() || scale <= 0) return {};
    TextureHandle h = device->RenderText(s, StyleFor(size, scale, wrapUnits));
    return device->TextureSize(h) / scale;
}

bool Text::FitsAt(const std::string& s, int size, Vec2 box, float scale) const {
    const Vec2 all = MeasureAt(s, size, wrap ? box.x : 0, scale);
    if (all.x > box.x + 0.5f || all.y > box.y + 0.5f) return false;
    if (!wrap) return true;
    // A word wider than the line would be broken inside: the text does not fit. Held to
    // the line's whole pixels, as the rasteriser breaks it: at a small scale a fraction of
    // a unit is more than the rounding leaves.
    const float line = static_cast<float>(WrapPixels(box.x, scale));
    for (const std::string& piece : UnbreakablePieces(s))
        if (DecodeUtf8(piece).size() > 1 &&
            MeasureAt(piece, size, 0, scale).x * scale > line + 1e-3f)
            return false;
    return true;
}

const Text::Fitted& Text::Fit() const {
    RectTransform* rt = rectTransform();
    const float scale = PixelsPerUnit();
    UiRect r = rt ? rt->rect() : UiRect{};
    Vec2 box{r.width, r.height};
    std::uint64_t generation = RenderContext::Generation();
    Fitted& f = fitted_;
    if (f.text == text && f.font == font && f.fontSize == fontSize &&
        f.minFontSize == minFontSize && f.box == box && f.wrap == wrap && f.scale == scale &&
        f.generation == generation)
        return f;
    f = {text, font, fontSize, minFontSize, box, wrap, scale, generation, fontSize, text, true};
    const bool shrinks = minFontSize > 0 && minFontSize < fontSize;
    if (!shrinks || !RenderContext::Device() || !rt || text.empty()) return f;
    f.fits = FitsAt(text, fontSize, box, scale);
    if (f.fits) return f;
    // Halves the range until the largest size that fits is found.
    int lo = minFontSize, hi = fontSize - 1;
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (FitsAt(text, mid, box, scale))
            lo = mid;
        else
            hi = mid - 1;
    }
    f.size = lo;
    f.fits = FitsAt(text, lo, box, scale);
    if (f.fits) return f;
    // Even the smallest size is too big: as much of the start as fits, then "…".
    const std::u32string cps = DecodeUtf8(text);
    std::size_t keep = 0, over = cps.size();
    while (keep + 1 < over) {
        std::size_t mid = (keep + over) / 2;
        if (FitsAt(EncodeUtf8(cps.substr(0, mid)) + "\u2026", lo, box, scale))
            keep = mid;
        else
            over = mid;
    }
    std::u32string start = cps.substr(0, keep);
    while (!start.empty() && IsBreakingSpace(start.back())) start.pop_back();
    f.shown = EncodeUtf8(start) + "\u2026";
    f.fits = true;
    return f;
}

int Text::FittedFontSize() const {
    return Fit().size;
}

const std::string& Text::Shown() const {
    return Fit().shown;
}

bool Text::FitsBox() const {
    const Fitted& f = Fit();
    if (minFontSize > 0 && minFontSize < fontSize) return f.fits;
    // A label that never shrinks is only measured when asked.
    return text.empty() || !rectTransform() || FitsAt(text, fontSize, f.box, f.scale);
}

float Text::preferredWidth() const {
    return Measure(0).x;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float wrapUnits = wrap && rt ? rt->rect().width : 0;
    return Measure(wrapUnits).y;
}

}  // namespace engine
