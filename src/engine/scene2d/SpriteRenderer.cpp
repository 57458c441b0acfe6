/*
 * Puts the pivot at the local origin: size {2, 1} with pivot {0.5, 0} starts at x = -1.
 */
#include "engine/scene2d/SpriteRenderer.h"

namespace engine {

UiRect SpriteRenderer::LocalBounds() const {
    Vec2 s = drawMode == SpriteDrawMode::Simple ? sprite.WorldSize() : size;
    Vec2 min = -Mul(s, sprite.pivot);
    return {min.x, min.y, s.x, s.y};
}

}  // namespace engine
