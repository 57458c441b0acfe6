/*
 * Shrinks a cut's result while keeping its outlines, areas and objects matched by index;
 * RemovePolygon leaves originObject alone, so SelectNewOrigin belongs after the removals.
 */
#include "engine/slicing/SliceResult.h"

#include "engine/core/Log.h"

namespace engine {

bool SliceResult::RemovePolygon(std::size_t index) {
    if (index >= polygons.size()) return false;
    polygons.erase(polygons.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < areas.size()) areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < objects.size()) {
        // Holds the object past the erase, so dropPiece runs when the lists already match again.
        Ref<GameObject> gone = objects[index];
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(index));
        if (gone && dropPiece) dropPiece(*gone);
    }
    return true;
}

void SliceResult::SelectNewOrigin() {
    if (objects.size() == 1) {
        originObject = objects[0];
        return;
    }
    Log::Info("ERROR gameObject count = " + std::to_string(objects.size()));
}

}  // namespace engine
