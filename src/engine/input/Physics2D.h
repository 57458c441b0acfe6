#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// Point queries against the 2D colliders of the running scene.
struct Physics2D {
    // Every active, enabled collider containing `world`, the top-most first (the input
    // hooks' draw order, else later in scene order on top). Valid until the scene changes.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world, bool includeTriggers = true);
    // The top-most of those, or none.
    static Collider2D* OverlapPoint(Vec2 world, bool includeTriggers = true);
};

}  // namespace engine
