/*
 * Copies local positions from the stored transforms onto given ones.
 */
#include "game/util/ShapeTransform.h"

#include <algorithm>

namespace game {

// Pairs by index up to the shorter list: 5 stored and 3 given move 3. A pair with an empty end is
// skipped.
ShapeTransform& ShapeTransform::SetChildPos(
    std::span<const engine::Ref<engine::Transform>> transforms) {
    std::size_t n = std::min(posList.size(), transforms.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* from = posList[i].Get();
        engine::Transform* to = transforms[i].Get();
        if (from && to) to->localPosition(from->localPosition());
    }
    return *this;
}

}  // namespace game
