#include "engine/ui/Text.h"

#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/scene2d/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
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
    s.wrapWidth = wrapUnits > 0 ? static_cast<int>(std::floor(wrapUnits * pixelsPerUnit)) : 0;
    s.align = LineAlign(alignment);
    return s;
}

Vec2 Text::Measure(float wrapUnits) const {
    Measured& m = wrapUnits > 0 ? wrapped_ : unwrapped_;
    Canvas* canvas = Canvas::RootOf(gameObject());
    float scale = canvas ? canvas->scaleFactor() : 1.f;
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
    RenderDevice* device = RenderContext::Device();
    if (!device || text.empty() || scale <= 0) return {};
    TextureHandle h = device->RenderText(text, StyleFor(size, scale, wrapUnits));
    return device->TextureSize(h) / scale;
}

int Text::FittedFontSize() const {
    RectTransform* rt = rectTransform();
    if (minFontSize <= 0 || minFontSize >= fontSize || !rt || text.empty()) return fontSize;
    Canvas* canvas = Canvas::RootOf(gameObject());
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    UiRect r = rt->rect();
    Vec2 box{r.width, r.height};
    std::uint64_t generation = RenderContext::Generation();
    Fitted& f = fitted_;
    if (f.text == text && f.font == font && f.fontSize == fontSize &&
        f.minFontSize == minFontSize && f.box == box && f.wrap == wrap && f.scale == scale &&
        f.generation == generation)
        return f.size;
    f = {text, font, fontSize, minFontSize, box, wrap, scale, generation, fontSize};
    if (!RenderContext::Device()) return f.size;
    // Halves the range until the largest size that fits is found.
    auto fits = [&](int size) {
        Vec2 s = MeasureAt(size, wrap ? box.x : 0, scale);
        return s.x <= box.x + 0.5f && s.y <= box.y + 0.5f;
    };
    if (fits(fontSize)) return f.size;
    int lo = minFontSize, hi = fontSize - 1;
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    f.size = lo;
    return f.size;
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
