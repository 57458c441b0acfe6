#pragma once
#include "engine/scene2d/Renderer.h"

namespace engine {

// Makes its object's renderers (and those below it) sort as one unit at its own layer and
// order; inside, they sort among themselves as usual. Groups nest.
// Prefab fields: sortingLayerName (or sortingLayer), sortingOrder.
class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void Describe(Fields<SortingGroup>& f) {
        f("sortingLayerName", &SortingGroup::sortingLayerName)(
            "sortingLayer", &SortingGroup::sortingLayerName)("sortingOrder",
                                                             &SortingGroup::sortingOrder);
    }
    int sortingLayerIndex() const { return layer_.Of(sortingLayerName); }

private:
    SortingLayerIndex layer_;
};

}  // namespace engine
