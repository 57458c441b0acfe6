/*
 * Fills a draw list with a fixed picture of a desk and a page, back to front. Build empties the
 * list, derives a unit from the viewport width, then adds the desk, the page, its tape, the texts,
 * the stickers and the card, so later pieces cover earlier ones. Upright or turned rectangles go
 * through Centered, and filled outlines from Star or Circle go through Fan. Nothing is kept
 * between calls: the same viewport and time give the same layout.
 */
#include "app/TestCard.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace app {
namespace {

using engine::Color;
using engine::DrawList;
using engine::QuadCommand;
using engine::Vec2;

// The colour is packed as 0xRRGGBB and each byte is scaled to 0..1, so 0xFFB38A gives about (1,
// 0.70, 0.54). Opacity is a separate argument because bits above the lowest 24 are masked off.
constexpr Color Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, a};
}

constexpr Color kCream = Hex(0xFFF6E9), kRose = Hex(0xFF7AA2), kButter = Hex(0xFFE58F),
                kMint = Hex(0xB8F2D0), kSky = Hex(0xA8D8FF), kLavender = Hex(0xC9B6FF),
                kInk = Hex(0x4A3F55), kWoodLight = Hex(0xD9A86C), kWoodDark = Hex(0xB9834A),
                kPeach = Hex(0xFFB38A);

// With y growing down the screen, a positive angle turns clockwise: (1, 0) turned by 90 degrees
// becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * engine::kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A quad of `size` centred on `center`, turned by `degrees` about its centre.
QuadCommand Centered(Vec2 center, Vec2 size, float degrees, Color tint,
                     engine::TextureHandle texture = {}) {
    QuadCommand q;
    q.texture = texture;
    q.dest = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    q.rotation = degrees;
    q.tint = tint;
    return q;
}

// A filled shape around `center` whose outline passes through `points` (relative).
void Fan(DrawList& list, Vec2 center, const std::vector<Vec2>& points, Color color) {
    // Vertex 0 is the centre, so outline point i sits at index i + 1. Each triangle joins the
    // centre to two neighbouring points, which fills the shape correctly only if every outline
    // point can be seen from the centre.
    std::vector<engine::Vertex> v{{center, {}, color}};
    std::vector<int> idx;
    for (std::size_t i = 0; i < points.size(); ++i) {
        v.push_back({center + points[i], {}, color});
        // The modulo closes the outline: with 10 points, i = 9 gives a = 10 and b = 1.
        int a = static_cast<int>(i) + 1, b = static_cast<int>((i + 1) % points.size()) + 1;
        idx.insert(idx.end(), {0, a, b});
    }
    list.AddGeometry({}, v, idx);
}

// Ten points 36 degrees apart alternate between the outer and inner radius, giving five tips. At 0
// degrees the first tip points up, because up is negative y.
std::vector<Vec2> Star(float outer, float inner, float degrees) {
    std::vector<Vec2> p;
    for (int i = 0; i < 10; ++i)
        p.push_back(Rotate({0, -(i % 2 ? inner : outer)}, degrees + i * 36.f));
    return p;
}

// Forty points 9 degrees apart make the full 360 without repeating the first one, since Fan closes
// the outline itself.
std::vector<Vec2> Circle(float radius) {
    std::vector<Vec2> p;
    for (int i = 0; i < 40; ++i) p.push_back(Rotate({radius, 0}, i * 9.f));
    return p;
}

}  // namespace

void TestCard::Build(engine::RenderDevice& device, double time, DrawList& list) const {
    list.Clear();
    Vec2 vp = device.ViewportSize();
    float u = vp.x / 540.f;  // one pixel of the 540-wide reference layout

    // The desk: a vertical wood gradient with a few faint grain bands.
    std::array<engine::Vertex, 4> desk{{{{0, 0}, {}, kWoodLight},
                                        {{vp.x, 0}, {}, kWoodLight},
                                        {{vp.x, vp.y}, {}, kWoodDark},
                                        {{0, vp.y}, {}, kWoodDark}}};
    // Both triangles share the diagonal from top left to bottom right, and the corner colours
    // blend down the screen.
    std::array<int, 6> deskIdx{0, 1, 2, 0, 2, 3};
    list.AddGeometry({}, desk, deskIdx);
    // The bands lie at 8% to 92% of the height and lean 1.5 degrees by turns. They are 1.2
    // viewports wide so that their tilted ends stay outside the screen.
    for (int i = 0; i < 7; ++i)
        list.AddQuad(Centered({vp.x / 2, vp.y * (0.08f + i * 0.14f)}, {vp.x * 1.2f, 9 * u},
                              1.5f * (i % 2 ? 1 : -1), Hex(0x8A5A2B, 0.07f)));

    // The page, its soft shadow, its ruled lines, all turned together.
    const float tilt = -3;
    const Vec2 page{vp.x * 0.5f, vp.y * 0.47f}, pageSize{vp.x * 0.8f, vp.y * 0.64f};
    // Takes an offset from the page centre in the page's own axes. Pieces placed through it stay
    // on the same spot of the page if the tilt changes.
    auto onPage = [&](Vec2 offset) { return page + Rotate(offset, tilt); };
    // The shadow offsets are not rotated, so the shadow falls down and right on the screen
    // whatever the tilt. The two layers overlap to give a darker core.
    list.AddQuad(Centered(page + Vec2(7 * u, 12 * u), pageSize, tilt, Hex(0x4A3F55, 0.16f)));
    list.AddQuad(Centered(page + Vec2(3 * u, 5 * u), pageSize, tilt, Hex(0x4A3F55, 0.12f)));
    list.AddQuad(Centered(page, pageSize, tilt, kCream));
    for (float y = -pageSize.y * 0.3f; y < pageSize.y * 0.46f; y += 34 * u)
        list.AddQuad(
            Centered(onPage({0, y}), {pageSize.x * 0.86f, 2 * u}, tilt, Hex(0xA8D8FF, 0.55f)));

    // Washi tape across the top edge.
    list.AddQuad(Centered(onPage({-pageSize.x * 0.08f, -pageSize.y / 2}),
                          {pageSize.x * 0.46f, 44 * u}, tilt + 7, Hex(0xFF7AA2, 0.82f)));
    // Seven stripes stay inside the tape: the outermost is 0.18 page widths from its middle, and
    // the tape reaches 0.23. Their offsets turn by the tape's angle, not the page's.
    for (int i = -3; i <= 3; ++i)
        list.AddQuad(Centered(onPage({-pageSize.x * 0.08f, -pageSize.y / 2}) +
                                  Rotate({i * pageSize.x * 0.06f, 0}, tilt + 7),
                              {6 * u, 44 * u}, tilt + 7, Hex(0xFFFFFF, 0.35f)));

    // Title and a line in the scripts the game speaks.
    engine::TextStyle title{
        .fontSet = "bold", .pixelSize = static_cast<int>(58 * u), .color = kInk};
    engine::TextStyle body{.fontSet = "regular",
                           .pixelSize = static_cast<int>(27 * u),
                           .color = kInk,
                           .wrapWidth = static_cast<int>(pageSize.x * 0.8f),
                           .align = engine::TextAlign::Center};
    // Draws the text at its texture's own size, centred at height y on the page. The white tint
    // leaves the ink colour from the style unchanged.
    auto text = [&](std::string_view s, const engine::TextStyle& style, float y) {
        engine::TextureHandle t = device.RenderText(s, style);
        list.AddQuad(Centered(onPage({0, y}), device.TextureSize(t), tilt, Color::White(), t));
    };
    text("Pagecraft", title, -pageSize.y * 0.36f);
    text("Pagecraft — Привет — Xin chào — 你好 — こんにちは — 안녕", body, -pageSize.y * 0.2f);

    // A die-cut star sticker: white border, butter fill, turning gently.
    float spin = 8 * static_cast<float>(std::sin(time * 1.5));
    Vec2 star = onPage({pageSize.x * 0.18f, pageSize.y * 0.16f});
    Fan(list, star + Vec2(4 * u, 6 * u), Star(92 * u, 46 * u, spin), Hex(0x4A3F55, 0.15f));
    Fan(list, star, Star(92 * u, 46 * u, spin), Color::White());
    // The smaller radii leave a white border 14 units wide at the tips and 9 at the notches.
    Fan(list, star, Star(78 * u, 37 * u, spin), kButter);
    Fan(list, star, Circle(16 * u), kPeach);

    // Round stickers in the palette.
    const std::array<Color, 4> dots{kMint, kSky, kLavender, kRose};
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // Centres are 46 units apart and the white discs 40 across, so 6 units stay free between
        // neighbours.
        Vec2 c = onPage({-pageSize.x * 0.3f + i * 46 * u, pageSize.y * 0.36f});
        Fan(list, c + Vec2(2 * u, 3 * u), Circle(21 * u), Hex(0x4A3F55, 0.15f));
        Fan(list, c, Circle(20 * u), Color::White());
        Fan(list, c, Circle(16 * u), dots[i]);
    }
    // A pinned card turned the other way.
    Vec2 card = onPage({-pageSize.x * 0.2f, pageSize.y * 0.13f});
    // Only the card's position follows the page; its angle is 5 degrees on the screen.
    list.AddQuad(Centered(card + Vec2(5 * u, 7 * u), {150 * u, 110 * u}, 5, Hex(0x4A3F55, 0.15f)));
    list.AddQuad(Centered(card, {150 * u, 110 * u}, 5, Color::White()));
    list.AddQuad(Centered(card, {132 * u, 92 * u}, 5, Hex(0xFFD1DC)));
}

}  // namespace app
