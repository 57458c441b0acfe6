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
        case 0: return TextAlign::Left;
        case 1: return TextAlign::Center;
        default: return TextAlign::Right;
    }
}
}  // namespace

TextStyle Text::StyleAt(float pixelsPerUnit, float wrapUnits) const {
    TextStyle s;
    s.fontSet = font;
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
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
    if (m.text == text && m.font == font && m.fontSize == fontSize && m.wrapUnits == wrapUnits &&
        m.scale == scale && m.generation == generation)
        return m.size;
    m = {text, font, fontSize, wrapUnits, scale, generation, {}};
    RenderDevice* device = RenderContext::Device();
    if (!device || text.empty()) return m.size;
    TextureHandle h = device->RenderText(text, StyleAt(scale, wrapUnits));
    m.size = device->TextureSize(h) / scale;
    return m.size;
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
