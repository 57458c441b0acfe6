/*
 * Draws a block of text into one ARGB surface, taking glyphs from a chain of fonts in order of
 * preference. RasterizeText() decodes the text, AssignFonts() gives each character a font, and
 * Layout breaks the result into lines of glyph ranges. The lines are then measured again, the
 * surface is sized to fit them, and each same-font run is rendered and stamped onto a shared
 * baseline. Measuring and drawing both go through Layout::ForEachRun(), so they split the text at
 * the same places.
 */
#include "platform/sdl/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineBreaks.h"
#include "engine/render/Utf8.h"

namespace platform {
namespace {

// A character and the index of its font in the chain; -1 until AssignFonts() has chosen one.
struct Glyph {
    char32_t cp;
    int font;
};

// A line as a range of glyphs, trailing spaces left out.
struct Line {
    std::size_t begin = 0, end = 0;
    int width = 0;  // as laid out, only to decide breaks
    bool HasContent() const { return end > begin; }
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

bool Provides(TTF_Font* font, char32_t c) {
    return TTF_GlyphIsProvided32(font, c) != 0;
}

// Prefers one font for a whole word: if font 0 has A and font 1 has A and B, "AB" goes entirely to
// font 1. Only when no font covers the word does each character take the first font that has it.
std::vector<Glyph> AssignFonts(const std::u32string& cps, const std::vector<TTF_Font*>& chain) {
    std::vector<Glyph> glyphs;
    glyphs.reserve(cps.size());
    for (char32_t c : cps) glyphs.push_back({c, -1});
    auto isGap = [](char32_t c) { return IsSpace(c) || c == U'\n'; };
    for (std::size_t b = 0; b < glyphs.size();) {
        if (isGap(glyphs[b].cp)) {
            ++b;
            continue;
        }
        std::size_t e = b;
        while (e < glyphs.size() && !isGap(glyphs[e].cp)) ++e;
        int whole = -1;
        for (int f = 0; f < static_cast<int>(chain.size()) && whole < 0; ++f) {
            bool all = std::all_of(glyphs.begin() + b, glyphs.begin() + e,
                                   [&](const Glyph& g) { return Provides(chain[f], g.cp); });
            if (all) whole = f;
        }
        for (std::size_t i = b; i < e; ++i) {
            int f = whole;
            for (int k = 0; f < 0 && k < static_cast<int>(chain.size()); ++k)
                if (Provides(chain[k], glyphs[i].cp)) f = k;
            // A character that no font has falls to font 0, which draws its own sign for a missing
            // glyph.
            glyphs[i].font = std::max(f, 0);
        }
        b = e;
    }
    // Spaces join the run before them (or after, at the start) to keep runs long.
    int last = -1;
    // Line breaks take a font here as well, so that afterwards no index is left at -1 and each can
    // be used on the chain unchecked.
    for (auto& g : glyphs)
        if (g.font >= 0)
            last = g.font;
        else
            g.font = last;
    // Only gaps at the very start are still open; text made of gaps alone ends up with font 0.
    int next = 0;
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it)
        if (it->font >= 0)
            next = it->font;
        else
            it->font = next;
    return glyphs;
}

class Layout {
public:
    // Keeps a reference to the chain, which must outlive the layout.
    Layout(std::vector<Glyph> glyphs, const std::vector<TTF_Font*>& chain)
        : glyphs_(std::move(glyphs)), chain_(chain) {}

    // Calls `run(font, utf8, x)` for each same-font run of [b, e), x from 0; gives the
    // total width.
    template <class F>
    int ForEachRun(std::size_t b, std::size_t e, F&& run) const {
        int x = 0;
        while (b < e) {
            std::size_t r = b;
            std::u32string cps;
            while (r < e && glyphs_[r].font == glyphs_[b].font) cps.push_back(glyphs_[r++].cp);
            std::string utf8 = engine::EncodeUtf8(cps);
            TTF_Font* font = chain_[glyphs_[b].font];
            int w = 0;
            TTF_SizeUTF8(font, utf8.c_str(), &w, nullptr);
            run(font, utf8, x);
            x += w;
            b = r;
        }
        return x;
    }
    int Width(std::size_t b, std::size_t e) const {
        return ForEachRun(b, e, [](TTF_Font*, const std::string&, int) {});
    }

    // Fills lines greedily. Words and characters that may break anywhere go through place(), while
    // spaces only add to `pending` until something follows them. With `wrap` at 0 or less, lines
    // end at line breaks alone.
    std::vector<Line> BreakLines(int wrap) const {
        std::vector<Line> lines;
        Line cur;
        int pending = 0;  // spaces waiting for the next word on this line
        auto endLine = [&](std::size_t nextBegin) {
            lines.push_back(cur);
            cur = {nextBegin, nextBegin, 0};
            pending = 0;
        };
        auto place = [&](std::size_t b, std::size_t e, int w) {
            // With wrap 100, a line of 60, 5 of spaces and a word of 40, the sum is 105 and the
            // word starts a new line; the spaces fall between the two ranges and belong to
            // neither. A line without content takes the word whatever its width, or an empty line
            // would come before it.
            if (wrap > 0 && cur.HasContent() && cur.width + pending + w > wrap) endLine(b);
            cur.width += pending + w;
            cur.end = e;
            pending = 0;
        };
        for (std::size_t b = 0; b < glyphs_.size();) {
            char32_t c = glyphs_[b].cp;
            std::size_t e = b + 1;
            if (c == U'\n') {
                endLine(e);
            } else if (IsSpace(c)) {
                while (e < glyphs_.size() && IsSpace(glyphs_[e].cp)) ++e;
                pending += Width(b, e);
            } else {
                // A character that allows a break anywhere is a unit by itself; others gather up
                // to the next space, line break or such character.
                if (!engine::BreaksAnywhere(c))
                    while (e < glyphs_.size() && !IsSpace(glyphs_[e].cp) &&
                           glyphs_[e].cp != U'\n' && !engine::BreaksAnywhere(glyphs_[e].cp))
                        ++e;
                int w = Width(b, e);
                if (wrap > 0 && w > wrap) {  // a word wider than a line goes letter by letter
                    // The first letters may still fit on the current line: at wrap 50 with 40 used
                    // and letters of 8, one fits (48) and the next starts a new line.
                    for (std::size_t i = b; i < e; ++i) place(i, i + 1, Width(i, i + 1));
                } else {
                    place(b, e, w);
                }
            }
            b = e;
        }
        // The last line is added even when empty, so the result has at least one line.
        lines.push_back(cur);
        return lines;
    }

    const std::vector<Glyph>& glyphs() const { return glyphs_; }

private:
    std::vector<Glyph> glyphs_;
    const std::vector<TTF_Font*>& chain_;
};

// Lays a run over what is already there, keeping the more opaque pixel: runs share one
// colour, and plain blending onto a transparent target would darken the glyph edges.
void Stamp(SDL_Surface* dst, SDL_Surface* src, int x0, int y0) {
    for (int y = 0; y < src->h; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                  y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst->w) continue;
            // Alpha sits in the top byte, so both surfaces must be ARGB8888. Where two runs
            // overlap with equal alpha, the pixel already there stays.
            if ((s[x] >> 24) > (d[dx] >> 24)) d[dx] = s[x];
        }
    }
}

Uint8 Channel(float v) {
    // Rounded to nearest: 0.5 gives 127.5 and so 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

}  // namespace

SurfacePtr RasterizeText(std::string_view text, const std::vector<TTF_Font*>& chain,
                         const engine::TextStyle& style) {
    if (chain.empty()) return nullptr;
    std::u32string cps = engine::DecodeUtf8(text);
    // Dropping carriage returns makes a CR LF pair one line break; tabs become single spaces,
    // which the layout knows how to break at.
    std::erase(cps, U'\r');
    std::replace(cps.begin(), cps.end(), U'\t', U' ');
    Layout layout(AssignFonts(cps, chain), chain);
    std::vector<Line> lines = layout.BreakLines(style.wrapWidth);

    int ascent = 0, descent = 0, skip = 0, width = 0;
    for (const Glyph& g : layout.glyphs()) {
        TTF_Font* f = chain[g.font];
        ascent = std::max(ascent, TTF_FontAscent(f));
        // SDL_ttf gives the descent as a negative number below the baseline, so it is negated into
        // a height.
        descent = std::max(descent, -TTF_FontDescent(f));
        skip = std::max(skip, TTF_FontLineSkip(f));
    }
    for (Line& line : lines) {
        // Line breaking added up pieces measured apart, and kerning between them can change the
        // sum. The surface and the alignment need the width of the runs as they will be drawn.
        line.width = layout.Width(line.begin, line.end);
        width = std::max(width, line.width);
    }
    // Empty text, or nothing but spaces and line breaks, has no width and so no surface.
    if (width <= 0) return nullptr;
    // Three lines with a skip of 20, ascent 15 and descent 5 make 2 * 20 + 15 + 5 = 60.
    int height = static_cast<int>(lines.size() - 1) * skip + ascent + descent;

    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    SDL_Color color{Channel(style.color.r), Channel(style.color.g), Channel(style.color.b),
                    Channel(style.color.a)};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        int x0 = style.align == engine::TextAlign::Left     ? 0
                 : style.align == engine::TextAlign::Center ? (width - line.width) / 2
                                                            : width - line.width;
        // Empty lines draw nothing but still take up their skip.
        int top = static_cast<int>(n) * skip;
        layout.ForEachRun(line.begin, line.end, [&](TTF_Font* font, const std::string& s, int x) {
            SurfacePtr run(TTF_RenderUTF8_Blended(font, s.c_str(), color));
            if (!run) return;
            if (run->format->format != SDL_PIXELFORMAT_ARGB8888)
                run.reset(SDL_ConvertSurfaceFormat(run.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            // Lines fonts up on one baseline: where the tallest ascent is 20, a run whose font has
            // 15 starts 5 pixels lower.
            if (run) Stamp(out.get(), run.get(), x0 + x, top + ascent - TTF_FontAscent(font));
        });
    }
    return out;
}

}  // namespace platform
