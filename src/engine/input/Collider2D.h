#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace engine {

// A 2D shape on its object, in the object's local space, for touches and point queries.
// The shape follows the object's world transform: position, rotation, scale and flips.
class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;

    // True when the collider is active and enabled and `world` lies inside it.
    bool OverlapPoint(Vec2 world) const;

    template <class O>
    static void Describe(Fields<O>& f) {
        f("offset", &Collider2D::offset)("isTrigger", &Collider2D::isTrigger);
    }

protected:
    // `world` against the shape placed by `toWorld`.
    virtual bool Contains(Vec2 world, const Affine2D& toWorld) const = 0;
    // `world` brought into local space; false when the transform collapses the shape.
    static bool ToLocal(Vec2 world, const Affine2D& toWorld, Vec2& local);
};

}  // namespace engine
