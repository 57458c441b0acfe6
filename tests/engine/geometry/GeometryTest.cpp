/*
 * Checks the flat geometry helpers: clipping and mirroring at a half plane, polygon area,
 * containment and bounds, texture mapping, and tracing the outline of opaque pixels. Expected
 * numbers come from shapes that can be worked out by hand, and the tracer gets images drawn in
 * memory.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/HalfPlane.h"
#include "engine/geometry/OutlineTracer.h"
#include "engine/geometry/UvMapping.h"

namespace {
using engine::Polygon;
using engine::Vec2;

// Measures from pixel centres, hence the 0.5. Only the alpha byte is set, so colour cannot help
// the tracer. With an even size and radius 0 no centre lies in the middle, and the image stays
// empty.
engine::PixelBuffer Disc(int size, float radius) {
    engine::PixelBuffer b{size, size, std::vector<std::uint8_t>(std::size_t(size * size) * 4, 0)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - size / 2.f, dy = y + 0.5f - size / 2.f;
            if (dx * dx + dy * dy <= radius * radius)
                b.rgba[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4 + 3] = 255;
        }
    return b;
}

TEST(HalfPlane, ClipsAndReflects) {
    const Polygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    engine::HalfPlane plane{{0, 10}, {1, 1}};  // keeps below the diagonal x + y = 10
    Polygon kept;
    engine::ClipToHalfPlane(square, plane, kept);
    EXPECT_NEAR(engine::Area(kept), 50, 1e-4f);
    engine::ClipToHalfPlane(square, plane.Flipped(), kept);
    EXPECT_NEAR(engine::Area(kept), 50, 1e-4f);
    Vec2 r = plane.Reflect({0, 0});
    EXPECT_NEAR(r.x, 10, 1e-5f);
    EXPECT_NEAR(r.y, 10, 1e-5f);
    // The normal points away from the kept side: x <= 20 keeps the whole square, and x <= -1 below
    // keeps none of it, so the earlier result in kept must be replaced.
    engine::ClipToHalfPlane(square, {{20, 0}, {1, 0}}, kept);
    EXPECT_NEAR(engine::Area(kept), 100, 1e-4f);
    engine::ClipToHalfPlane(square, {{-1, 0}, {1, 0}}, kept);
    EXPECT_TRUE(kept.empty());
}

TEST(Polygon, AreaContainsBounds) {
    const Polygon u{{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}};
    // The full square is 100 and the gap is 6 by 8, so 52 remains; it is positive because the
    // points run counter-clockwise.
    EXPECT_FLOAT_EQ(engine::SignedArea(u), 52);
    EXPECT_TRUE(engine::Contains(u, {1, 5}));
    EXPECT_FALSE(engine::Contains(u, {5, 5}));  // the gap between the arms
    EXPECT_FALSE(engine::Contains(u, {-1, 5}));
    EXPECT_FALSE(engine::Contains({}, {0, 0}));
    EXPECT_EQ(engine::Bounds(u), (engine::Rect{0, 0, 10, 10}));
}

TEST(UvMapping, MapsLocalCornersToTheTextureRect) {
    // Local y points up while v points down: y from 2 to -2 becomes v from 0 to 0.25.
    engine::UvMapping m{{-1, -2, 2, 4}, {0.5f, 0, 0.5f, 0.25f}};
    EXPECT_EQ(m.Map({-1, 2}), (Vec2{0.5f, 0}));     // top-left
    EXPECT_EQ(m.Map({1, -2}), (Vec2{1.f, 0.25f}));  // bottom-right
}

TEST(OutlineTracer, FollowsTheOpaqueEdgeAndSimplifies) {
    engine::OutlineTracer tracer;
    Polygon outline = tracer.Trace(Disc(128, 50));
    ASSERT_GE(outline.size(), 8u);
    // The stepped pixel edge of this disc is about 400 long, so fewer than 80 points means that
    // steps were merged.
    EXPECT_LT(outline.size(), 80u);
    EXPECT_NEAR(engine::Area(outline), 3.14159f * 50 * 50, 3.14159f * 50 * 50 * 0.03f);
    for (Vec2 p : outline) {
        float r = std::hypot(p.x - 64, p.y - 64);
        EXPECT_NEAR(r, 50, 2.5f);
    }
    EXPECT_TRUE(tracer.Trace(Disc(16, 0)).empty());
    EXPECT_TRUE(tracer.Trace({}).empty());
}

TEST(OutlineTracer, ASinglePixelIsASquare) {
    engine::PixelBuffer b{3, 3, std::vector<std::uint8_t>(36, 0)};
    // Byte 19, the alpha of the middle pixel.
    b.rgba[(1 * 3 + 1) * 4 + 3] = 255;
    Polygon outline = engine::OutlineTracer{}.Trace(b);
    EXPECT_EQ(outline.size(), 4u);
    EXPECT_FLOAT_EQ(engine::Area(outline), 1);
}

}  // namespace
