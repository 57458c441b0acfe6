#pragma once
#include <vector>

#include "engine/input/Collider2D.h"

namespace engine {

// A closed outline through `points` (local, shifted by `offset`); it may be concave.
// Fewer than three points enclose nothing.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

    static void Describe(Fields<PolygonCollider2D>& f) {
        Collider2D::Describe(f);
        f("points", &PolygonCollider2D::points);
    }

protected:
    bool Contains(Vec2 world, const Affine2D& toWorld) const override;
};

}  // namespace engine
