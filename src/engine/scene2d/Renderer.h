#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/scene2d/SortingLayers.h"

namespace engine {

// What every world renderer has: where it sorts. Drawing order is by sorting layer, then
// order inside the layer, then sorting groups, then scene order.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerIndex() const { return layer_.Of(sortingLayerName); }

    template <class O>
    static void DescribeSorting(Fields<O>& f) {
        f("sortingLayerName", &Renderer::sortingLayerName)("sortingLayer",
                                                           &Renderer::sortingLayerName)(
            "sortingOrder", &Renderer::sortingOrder);
    }

private:
    SortingLayerIndex layer_;
};

}  // namespace engine
