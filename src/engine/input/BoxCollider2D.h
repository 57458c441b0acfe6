#pragma once
#include "engine/input/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on `offset`.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    static void Describe(Fields<BoxCollider2D>& f) {
        Collider2D::Describe(f);
        f("size", &BoxCollider2D::size);
    }

protected:
    bool Contains(Vec2 world, const Affine2D& toWorld) const override;
};

}  // namespace engine
