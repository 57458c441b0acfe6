/*
 * Cuts polygons along a segment and checks the pieces, then checks that triangles cover concave
 * outlines. Strip builds a winding shape from a centre line, and Spiral and kU serve both parts as
 * shapes of known area. A lost or doubled piece shows as a wrong total, and a flipped one as a
 * negative signed area. One splitter or triangulator handles several shapes in a row, so nothing
 * may carry over from one call to the next.
 */
#include "engine/geometry/PolygonSplitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/geometry/Triangulator.h"

namespace {
using engine::Polygon;
using engine::Vec2;

// A strip one unit wide along an axis-aligned path, mitred at its corners: its area is the
// path's length.
Polygon Strip(const std::vector<Vec2>& path) {
    // The unit direction turned a quarter to the left: a leg along +x gives (0, 1). Neighbouring
    // points must differ, or the length is zero.
    auto normal = [](Vec2 a, Vec2 b) {
        Vec2 d = b - a;
        float len = std::sqrt(Vec2::Dot(d, d));
        return Vec2{-d.y / len, d.x / len};
    };
    const std::size_t n = path.size();
    // At a right-angle corner the two normals add up to a diagonal, such as (0, 1) + (-1, 0) =
    // (-1, 1), and half of that lies half a unit from both legs. An end point has one normal and
    // moves straight sideways. Other angles would not keep the width at one.
    auto offset = [&](std::size_t i, float side) {
        Vec2 sum = i == 0       ? normal(path[0], path[1])
                   : i == n - 1 ? normal(path[n - 2], path[n - 1])
                                : normal(path[i - 1], path[i]) + normal(path[i], path[i + 1]);
        return path[i] + sum * (0.5f * side);
    };
    Polygon out;
    // Out along the right side, then back along the left, which makes the outline
    // counter-clockwise.
    for (std::size_t i = 0; i < n; ++i) out.push_back(offset(i, -1));
    for (std::size_t i = n; i-- > 0;) out.push_back(offset(i, 1));
    return out;
}

// Five turns inwards, each strip one unit wide with a unit gap: area 57.
Polygon Spiral() {
    // The legs measure 9, 9, 9, 7, 7, 5, 5, 3 and 3, which add up to 57.
    return Strip({{0.5f, 0.5f},
                  {9.5f, 0.5f},
                  {9.5f, 9.5f},
                  {0.5f, 9.5f},
                  {0.5f, 2.5f},
                  {7.5f, 2.5f},
                  {7.5f, 7.5f},
                  {2.5f, 7.5f},
                  {2.5f, 4.5f},
                  {5.5f, 4.5f}});
}

// A U: two arms 2 wide and 8 high on a base 10 x 2 (area 20 + 2 * 16 = 52).
const Polygon kU{{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}};

float TotalArea(const std::vector<Polygon>& pieces) {
    float sum = 0;
    for (const Polygon& p : pieces) sum += engine::Area(p);
    return sum;
}

struct SplitCase {
    const char* name;
    Polygon polygon;
    Vec2 from, to;
    // Empty when a case checks only the total area and the winding.
    std::vector<float> areas;  // sorted
};

TEST(PolygonSplitter, SplitsIntoEveryPieceTheCutSeparates) {
    const Polygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Polygon& u = kU;
    const Polygon spiral = Spiral();
    // Above y = 6 each arm of the U is 2 by 4, so cutting both leaves 8, 8 and 52 - 16 = 36, and
    // cutting one leaves 8 and 44. A cut that ends inside the shape, or only touches its edge,
    // separates nothing.
    const std::vector<SplitCase> cases{
        {"square in half", square, {5, -1}, {5, 11}, {50, 50}},
        {"square through two corners", square, {-1, -1}, {11, 11}, {50, 50}},
        {"square along its edge", square, {0, -5}, {0, 15}, {100}},
        {"square missed", square, {20, -5}, {20, 15}, {100}},
        {"square, cut stopping inside", square, {5, -1}, {5, 5}, {100}},
        {"U across both arms", u, {-1, 6}, {11, 6}, {8, 8, 36}},
        {"U across one arm only", u, {-1, 6}, {4, 6}, {8, 44}},
        {"U through the base", u, {5, -1}, {5, 3}, {26, 26}},
        {"spiral, five strips crossed", spiral, {5, -1}, {5, 11}, {}},
    };
    engine::PolygonSplitter splitter;
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Polygon> pieces = splitter.Split(c.polygon, c.from, c.to);
        EXPECT_NEAR(TotalArea(pieces), engine::Area(c.polygon), 0.01f);
        for (const Polygon& p : pieces) EXPECT_GT(engine::SignedArea(p), 0);
        if (c.areas.empty()) continue;
        std::vector<float> areas;
        for (const Polygon& p : pieces) areas.push_back(engine::Area(p));
        // Sorted so that the order in which Split returns its pieces does not matter.
        std::sort(areas.begin(), areas.end());
        ASSERT_EQ(areas.size(), c.areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], c.areas[i], 0.01f);
    }
}

TEST(PolygonSplitter, SpiralAndCornerCutsGiveTheirPieceCounts) {
    const Polygon spiral = Spiral();
    ASSERT_NEAR(engine::Area(spiral), 57, 0.001f);
    engine::PolygonSplitter splitter;
    // At x = 5 the cut crosses strips at heights 0.5, 2.5, 4.5, 7.5 and 9.5. The shape has no
    // holes, so each crossing adds one piece: 5 + 1 = 6.
    EXPECT_EQ(splitter.Split(spiral, {5, -1}, {5, 11}).size(), 6u);
    // The diagonal through the U's inner corners (2,2) and (8,8) and its outer corner.
    const Polygon& u = kU;
    // The line is inside the U from (0,0) to (2,2) and from (8,8) to (10,10), with the gap
    // between; two crossings give three pieces.
    std::vector<Polygon> pieces = splitter.Split(u, {-1, -1}, {11, 11});
    EXPECT_EQ(pieces.size(), 3u);
}

TEST(Triangulator, CoversConcaveOutlinesExactly) {
    const std::vector<Polygon> outlines{
        {{0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}},
        Spiral(),
        {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},  // a straight point
        {{0, 10}, {10, 10}, {10, 0}, {0, 0}},          // clockwise
    };
    engine::Triangulator tri;
    for (const Polygon& p : outlines) {
        std::vector<int> indices;
        tri.Triangulate(p, indices, 0);
        ASSERT_EQ(indices.size() % 3, 0u);
        float sum = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            float a = engine::Cross(p[std::size_t(indices[i])], p[std::size_t(indices[i + 1])],
                                    p[std::size_t(indices[i + 2])]) /
                      2;
            // Must hold for the clockwise outline too, so triangles come out counter-clockwise
            // whatever the input's direction.
            EXPECT_GT(a, 0);
            sum += a;
        }
        EXPECT_NEAR(sum, engine::Area(p), 0.001f);
        // A simple polygon of n points needs at most n - 2 triangles; fewer are allowed because
        // the straight point adds no area.
        EXPECT_LE(indices.size() / 3, p.size() - 2);
    }
}

}  // namespace
