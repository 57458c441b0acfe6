/*
 * Asks box, circle and polygon colliders whether they hold a point in world space after offset,
 * scale, rotation and position are applied. Make builds an object with one collider; the table
 * test places it through its own Transform, while the other two place it under a parent or switch
 * it off. Each expected answer can be found by taking the point back into the shape's local space.
 * An Engine is made before Make is called, and the table test uses a new one for each case.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/CircleCollider2D.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

enum class Shape { Box2x1, Circle, Ell, Line };

// Box: 2 by 1. Circle: radius 0.5. Ell: the square (0,0)-(2,2) without its top-right
// quarter. Line: two points, which enclose nothing.
Collider2D& Make(Shape shape, Vec2 offset) {
    GameObject& go = GameObject::Create("shape");
    // Each case of the switch must set this, because it is dereferenced afterwards.
    Collider2D* c = nullptr;
    switch (shape) {
        case Shape::Box2x1:
            c = &go.AddComponent<BoxCollider2D>();
            static_cast<BoxCollider2D*>(c)->size = {2, 1};
            break;
        case Shape::Circle:
            c = &go.AddComponent<CircleCollider2D>();
            static_cast<CircleCollider2D*>(c)->radius = 0.5f;
            break;
        case Shape::Ell:
            c = &go.AddComponent<PolygonCollider2D>();
            // Listed counter-clockwise, with the inward corner at (1, 1).
            static_cast<PolygonCollider2D*>(c)->points = {{0, 0}, {2, 0}, {2, 1},
                                                          {1, 1}, {1, 2}, {0, 2}};
            break;
        case Shape::Line:
            c = &go.AddComponent<PolygonCollider2D>();
            static_cast<PolygonCollider2D*>(c)->points = {{0, 0}, {1, 1}};
            break;
    }
    c->offset = offset;
    return *c;
}

TEST(Collider2D, OverlapPointFollowsTheWorldTransform) {
    struct Case {
        const char* name;
        Shape shape;
        // In local space, so it is scaled and turned with the shape. In the flipped box, offset 2
        // times scale -1 gives -2, and position 1 moves the centre to x = -1.
        Vec2 offset;
        // Depth plays no part: "box moved" sits at z = 2 and still holds its point.
        Vec3 position;
        // Counter-clockwise about z. Turned back by 30 degrees, (0.8, 0.45) becomes about (0.92,
        // -0.01), inside the 2 by 1 box, while (0.95, -0.45) becomes about (0.60, -0.86), past its
        // half height of 0.5.
        float degrees;
        // A circle takes the larger factor for its radius. With scale (2, 1) and offset 1, the
        // centre is at (2, 0) and the radius is 1, so (2, 0.9) is inside and (3.1, 0) is 1.1 away,
        // outside.
        Vec2 scale;
        Vec2 point;
        bool inside;
    };
    const Vec2 one{1, 1};
    // For the L turned by 180 degrees, negate the point and subtract the offset: (-0.5, -0.5)
    // becomes (0.5, 0.5) and then (1.5, 1.5), which is in the notch. The box with x scale 0 has no
    // area and cannot be mapped back to local space, so even its centre counts as outside.
    const Case cases[] = {
        {"box inside", Shape::Box2x1, {}, {}, 0, one, {0.9f, 0.4f}, true},
        {"box edge counts", Shape::Box2x1, {}, {}, 0, one, {1, 0.5f}, true},
        {"box outside", Shape::Box2x1, {}, {}, 0, one, {1.1f, 0}, false},
        {"box moved", Shape::Box2x1, {}, {5, 5, 2}, 0, one, {5.9f, 5.4f}, true},
        {"box turned: long side up", Shape::Box2x1, {}, {}, 90, one, {0, 0.9f}, true},
        {"box turned: short side across", Shape::Box2x1, {}, {}, 90, one, {0.9f, 0}, false},
        {"box turned 30: corner cut off", Shape::Box2x1, {}, {}, 30, one, {0.95f, -0.45f}, false},
        {"box turned 30: along its length", Shape::Box2x1, {}, {}, 30, one, {0.8f, 0.45f}, true},
        {"box scaled", Shape::Box2x1, {}, {}, 0, {2, 3}, {1.9f, 1.4f}, true},
        {"box scaled, outside", Shape::Box2x1, {}, {}, 0, {2, 3}, {2.1f, 0}, false},
        {"box flipped carries its offset",
         Shape::Box2x1,
         {2, 0},
         {1, 0, 0},
         0,
         {-1, 1},
         {-1, 0},
         true},
        {"box flipped: not where the offset was",
         Shape::Box2x1,
         {2, 0},
         {1, 0, 0},
         0,
         {-1, 1},
         {3, 0},
         false},
        {"box flipped upside down and turned",
         Shape::Box2x1,
         {0, 1},
         {},
         90,
         {1, -1},
         {1, 0},
         true},
        {"box squashed flat holds nothing", Shape::Box2x1, {}, {}, 0, {0, 1}, {0, 0}, false},
        {"circle with offset", Shape::Circle, {1, 0}, {}, 0, one, {1.4f, 0.2f}, true},
        {"circle outside", Shape::Circle, {1, 0}, {}, 0, one, {0.4f, 0}, false},
        {"circle stays round under uneven scale",
         Shape::Circle,
         {1, 0},
         {},
         0,
         {2, 1},
         {2, 0.9f},
         true},
        {"circle scaled, just outside", Shape::Circle, {1, 0}, {}, 0, {2, 1}, {3.1f, 0}, false},
        {"circle flipped and turned", Shape::Circle, {1, 0}, {}, 90, {-1, 1}, {0, -1}, true},
        {"concave: in the foot", Shape::Ell, {}, {}, 0, one, {1.5f, 0.5f}, true},
        {"concave: in the stem", Shape::Ell, {}, {}, 0, one, {0.5f, 1.5f}, true},
        {"concave: in the notch", Shape::Ell, {}, {}, 0, one, {1.5f, 1.5f}, false},
        {"concave: beyond the foot", Shape::Ell, {}, {}, 0, one, {2.5f, 0.5f}, false},
        {"concave flipped: stem", Shape::Ell, {}, {}, 0, {-1, 1}, {-0.5f, 1.5f}, true},
        {"concave flipped: notch", Shape::Ell, {}, {}, 0, {-1, 1}, {-1.5f, 1.5f}, false},
        {"concave turned and offset: notch",
         Shape::Ell,
         {-1, -1},
         {},
         180,
         one,
         {-0.5f, -0.5f},
         false},
        {"concave turned and offset: foot",
         Shape::Ell,
         {-1, -1},
         {},
         180,
         one,
         {-0.5f, 0.5f},
         true},
        {"concave turned and offset: stem",
         Shape::Ell,
         {-1, -1},
         {},
         180,
         one,
         {0.5f, -0.5f},
         true},
        {"two points hold nothing", Shape::Line, {}, {}, 0, one, {0.5f, 0.5f}, false},
    };
    for (const Case& c : cases) {
        // Ends with each pass, so no collider from an earlier case remains.
        Engine e;
        Collider2D& collider = Make(c.shape, c.offset);
        Transform& t = collider.transform();
        t.position(c.position);
        t.localEulerAngles({0, 0, c.degrees});
        t.localScale({c.scale.x, c.scale.y, 1});
        EXPECT_EQ(collider.OverlapPoint(c.point), c.inside)
            << c.name << ": point (" << c.point.x << ", " << c.point.y << ") expected "
            << (c.inside ? "inside" : "outside");
    }
}

TEST(Collider2D, ParentsPlaceTheShape) {
    Engine e;
    Collider2D& c = Make(Shape::Box2x1, {});
    GameObject& parent = GameObject::Create("parent");
    parent.transform().position({5, 0, 0});
    parent.transform().localEulerAngles({0, 0, 90});
    parent.transform().localScale({2, 2, 1});
    // With false the box keeps its local values and so takes on the parent's turn and scale.
    c.transform().SetParent(&parent.transform(), false);
    // Local (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (5, 2). The box then covers
    // x from 4 to 6 and y from 0 to 4, so the points below test just inside a corner, past the
    // right side and under the bottom.
    c.transform().localPosition({1, 0, 0});  // world (5, 2), 2 wide by 4 tall
    EXPECT_TRUE(c.OverlapPoint({5.9f, 3.9f}));
    EXPECT_FALSE(c.OverlapPoint({6.1f, 2}));
    EXPECT_FALSE(c.OverlapPoint({5, -0.1f}));
}

TEST(Collider2D, DisabledOrInactiveCollidersHoldNothing) {
    Engine e;
    Collider2D& c = Make(Shape::Box2x1, {});
    // Confirms that the point is held at first, so the later refusals come from the switches.
    ASSERT_TRUE(c.OverlapPoint({0, 0}));
    c.enabled(false);
    EXPECT_FALSE(c.OverlapPoint({0, 0}));
    // Enabled again so that the last check depends on the inactive object alone.
    c.enabled(true);
    c.gameObject().SetActive(false);
    EXPECT_FALSE(c.OverlapPoint({0, 0}));
}

}  // namespace
