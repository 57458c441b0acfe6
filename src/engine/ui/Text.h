#pragma once
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnums.h"

namespace engine {

// A string set in a font chain of the device, placed in its RectTransform by `alignment`.
// With `wrap`, lines break at the rectangle's width; without, they run past it.
// Sizes are in canvas units; the string is rendered at the screen's pixel size, so it
// stays sharp on any canvas scale.
// With a `minFontSize`, a string too big for its rectangle is set smaller, down to that
// size, so translations of any length stay inside their box: a wrapped line breaks only
// between words (or between the characters of scripts that break anywhere), and what
// still does not fit at the smallest size ends in "…".
// Prefab fields: text, font, fontSize, minFontSize, color, alignment, wrap, raycastTarget.
class Text : public Graphic {
public:
    std::string text;
    std::string font = "regular";
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    int minFontSize = 0;  // 0: never shrink

    static void Describe(Fields<Text>& f) {
        DescribeGraphic(f);
        f("text", &Text::text)("font", &Text::font)("fontSize", &Text::fontSize)(
            "alignment", &Text::alignment)("wrap", &Text::wrap)("minFontSize", &Text::minFontSize);
    }

    // The width of the longest line, unwrapped, in canvas units. Measured by rendering
    // through the RenderContext's device (zero without one) and kept until an input changes.
    float preferredWidth() const;
    // The height with lines wrapped at the rectangle's width (when `wrap`).
    float preferredHeight() const;

    // The style the string is rendered in at `pixelsPerUnit` screen pixels per canvas
    // unit, wrapping at `wrapUnits` canvas units (0: no wrap).
    TextStyle StyleAt(float pixelsPerUnit, float wrapUnits) const;
    // The size the string is set in: fontSize, or smaller when it must shrink to fit.
    int FittedFontSize() const;
    // The string as drawn: `text`, or its start and "…" when even the smallest size
    // cannot keep it inside its box.
    const std::string& Shown() const;
    // Whether the string as drawn stays inside its box with no word broken across lines.
    bool FitsBox() const;

private:
    // Screen pixels per canvas unit where the label is drawn.
    float PixelsPerUnit() const;
    TextStyle StyleFor(int size, float pixelsPerUnit, float wrapUnits) const;
    Vec2 Measure(float wrapUnits) const;
    Vec2 MeasureAt(int size, float wrapUnits, float scale) const;
    Vec2 MeasureAt(const std::string& s, int size, float wrapUnits, float scale) const;
    // Whether `s` at `size` stays in `box` without a line break inside a word.
    bool FitsAt(const std::string& s, int size, Vec2 box, float scale) const;

    struct Measured {
        std::string text, font;
        int fontSize = 0;
        float wrapUnits = -1, scale = 0;
        std::uint64_t generation = 0;
        Vec2 size;
    };
    mutable Measured unwrapped_, wrapped_;
    struct Fitted {
        std::string text, font;
        int fontSize = 0, minFontSize = 0;
        Vec2 box;
        bool wrap = false;
        float scale = 0;
        std::uint64_t generation = 0;
        int size = 0;
        std::string shown;
        bool fits = true;
    };
    mutable Fitted fitted_;
    const Fitted& Fit() const;
};

}  // namespace engine
