#pragma once
#include "engine/input/Collider2D.h"

namespace engine {

// A circle of `radius` about `offset`. It stays round under uneven scale: its radius
// grows with the larger of the two scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void Describe(Fields<CircleCollider2D>& f) {
        Collider2D::Describe(f);
        f("radius", &CircleCollider2D::radius);
    }

protected:
    bool Contains(Vec2 world, const Affine2D& toWorld) const override;
};

}  // namespace engine
