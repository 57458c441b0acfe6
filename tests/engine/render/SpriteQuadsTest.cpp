/*
 * Checks how sprites become screen quads: each test builds them with QuadFor or AddSpriteQuads and
 * compares the result in pixels. Local units have y up and pixels have y down, so an expected
 * rectangle starts at its top-left corner on screen. AddSpriteQuads appends to a DrawList, which
 * Quads unpacks so that a test can index the pieces.
 */
#include <gtest/gtest.h>

#include "engine/scene2d/SpriteQuads.h"

using namespace engine;

namespace {

// A map from local units to pixels as a camera makes it: y flips, `k` pixels per unit.
Affine2D Screen(float k = 10, float tx = 100, float ty = 100) {
    return {k, 0, 0, -k, tx, ty};
}

std::vector<QuadCommand> Quads(const DrawList& list) {
    // std::get throws when a command holds another type, so an unexpected kind of draw fails the
    // test instead of being skipped.
    std::vector<QuadCommand> out;
    for (auto& c : list.Commands()) out.push_back(std::get<QuadCommand>(c));
    return out;
}

Sprite WithRect(Rect r, SpriteBorder b = {}) {
    Sprite s("art/x.svg");
    s.rect = r;
    s.border = b;
    return s;
}

}  // namespace

TEST(SpriteQuads, PlacesTurnsAndMirrorsOneQuad) {
    struct Case {
        const char* what;
        Affine2D local;  // applied before the screen map
        Rect dest;
        float rotation;
        bool flipX;
    };
    const float c = std::cos(30 * kDeg2Rad), s = std::sin(30 * kDeg2Rad);
    // A mirror in y comes out as a half turn plus flipX, which is why flipY is expected to stay
    // false. The 30 degree turn reads -30 because the screen map flips y. In the last case x runs
    // from 2 * -1 + 3 = 1 to 2 * 1 + 3 = 5, so from pixel 110 to 150.
    const Case cases[] = {
        {"upright", {}, {90, 90, 20, 20}, 0, false},
        {"mirrored in x", {-1, 0, 0, 1, 0, 0}, {90, 90, 20, 20}, 0, true},
        {"mirrored in y", {1, 0, 0, -1, 0, 0}, {90, 90, 20, 20}, 180, true},
        {"turned 30 degrees counter-clockwise", {c, s, -s, c, 0, 0}, {90, 90, 20, 20}, -30, false},
        {"scaled and moved", {2, 0, 0, 1, 3, 0}, {110, 90, 40, 20}, 0, false},
    };
    for (const Case& k : cases) {
        QuadCommand q =
            QuadFor(Screen() * k.local, {-1, -1, 2, 2}, {}, std::nullopt, Color::White());
        EXPECT_NEAR(q.dest.x, k.dest.x, 1e-3) << k.what;
        EXPECT_NEAR(q.dest.y, k.dest.y, 1e-3) << k.what;
        EXPECT_NEAR(q.dest.w, k.dest.w, 1e-3) << k.what;
        EXPECT_NEAR(q.dest.h, k.dest.h, 1e-3) << k.what;
        EXPECT_NEAR(q.rotation, k.rotation, 1e-3) << k.what;
        EXPECT_EQ(q.flipX, k.flipX) << k.what;
        EXPECT_FALSE(q.flipY) << k.what;
    }
}

TEST(SpriteQuads, SlicedKeepsCornersAndStretchesTheMiddle) {
    DrawList list;
    // A 40x40 sprite with 10-pixel borders on a 100-pixel-per-unit scale, drawn 2x1 units.
    Sprite sp = WithRect({0, 0, 40, 40}, {10, 10, 10, 10});
    sp.pixelsPerUnit = 100;
    // A texel is 0.01 units and a unit 100 pixels, so a 10-texel border stays 10 pixels wide
    // whatever the drawn size.
    AddSpriteQuads(list, Screen(100, 0, 100), {0, 0, 2, 1}, sp, SpriteDrawMode::Sliced, 0.01f,
                   Color::White());
    auto q = Quads(list);
    ASSERT_EQ(q.size(), 9u);
    // Bottom-left corner first: 10 pixels square at the bottom-left of the 200x100 area.
    EXPECT_EQ(q[0].dest, (Rect{0, 90, 10, 10}));
    EXPECT_EQ(*q[0].source, (Rect{0, 30, 10, 10}));
    // The centre stretches 20x20 texels over 180x80 pixels.
    EXPECT_EQ(q[4].dest, (Rect{10, 10, 180, 80}));
    EXPECT_EQ(*q[4].source, (Rect{10, 10, 20, 20}));
    // Top-right corner last.
    EXPECT_EQ(q[8].dest, (Rect{190, 0, 10, 10}));
    EXPECT_EQ(*q[8].source, (Rect{30, 0, 10, 10}));
}

TEST(SpriteQuads, SlicedShrinksBordersThatDoNotFit) {
    DrawList list;
    Sprite sp = WithRect({0, 0, 40, 40}, {20, 0, 20, 0});
    // The side borders ask for 20 + 20 in a width of 20, so each is halved to 10 and nothing
    // remains between them. With no top or bottom border there is a single row.
    AddSpriteQuads(list, Screen(1, 0, 0), {0, 0, 20, 40}, sp, SpriteDrawMode::Sliced, 1,
                   Color::White());
    auto q = Quads(list);
    ASSERT_EQ(q.size(), 2u) << "the empty middle column is left out";
    EXPECT_EQ(q[0].dest.w, 10);
    EXPECT_EQ(q[1].dest.w, 10);
}

TEST(SpriteQuads, TiledRepeatsAndCutsTheLastTiles) {
    DrawList list;
    Sprite sp = WithRect({0, 0, 10, 10});
    // Tiles of 10 fill a width of 25 as 10, 10 and 5. The last one is cut, not squeezed: its
    // source narrows to 5 texels as well.
    AddSpriteQuads(list, Screen(1, 0, 100), {0, 0, 25, 10}, sp, SpriteDrawMode::Tiled, 1,
                   Color::White());
    auto q = Quads(list);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[2].dest, (Rect{20, 90, 5, 10}));
    EXPECT_EQ(*q[2].source, (Rect{0, 0, 5, 10}));
    for (auto& quad : q) EXPECT_EQ(quad.rotation, 0);
}

TEST(SpriteQuads, NoArtDrawsASolidRectangle) {
    DrawList list;
    // A default Sprite has no picture to slice, so the mode does not matter and the colour arrives
    // as the tint.
    AddSpriteQuads(list, Screen(), {0, 0, 1, 1}, Sprite(), SpriteDrawMode::Sliced, 1,
                   Color{1, 0, 0, 1});
    auto q = Quads(list);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FALSE(q[0].texture);
    EXPECT_EQ(q[0].tint, (Color{1, 0, 0, 1}));
}
