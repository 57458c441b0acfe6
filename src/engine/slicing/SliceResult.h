#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/geometry/Polygon.h"

namespace engine {

// What one cut made: the pieces' outlines (local to the cut object) with their areas
// and, in the same order, the objects that show them, plus the origin object: the piece
// that carries on as the cut thing.
struct SliceResult {
    std::vector<Polygon> polygons;
    std::vector<float> areas;  // never negative
    std::vector<Ref<GameObject>> objects;
    Ref<GameObject> originObject;
    // Takes a piece away; the cut object's owner decides where it goes (a pool, say).
    std::function<void(GameObject&)> dropPiece;

    // Removes polygon `index` with its object, which goes to dropPiece. False when there is
    // no such polygon.
    bool RemovePolygon(std::size_t index);
    // With exactly one object left it becomes the origin object; otherwise logs
    // "ERROR gameObject count = " and the count, and the origin stays.
    void SelectNewOrigin();
};

}  // namespace engine
