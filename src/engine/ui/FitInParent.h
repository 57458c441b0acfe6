#pragma once
#include "engine/data/Fields.h"
#include "engine/ui/RectController.h"

namespace engine {

// Scales its rectangle down, keeping its shape, until it fits inside its parent with
// `margin` units to spare on every side; never up. A card laid out for a tall phone
// stays whole in a wide window or above an ad.
// Prefab fields: margin.
class FitInParent : public RectController {
public:
    float margin = 0;

    static void Describe(Fields<FitInParent>& f) { f("margin", &FitInParent::margin); }

    void Control(RectTransform& self, const UiRect& parentRect) override;
    // The scale that fits `size` into `room`, at most 1.
    static float ScaleToFit(Vec2 size, Vec2 room, float margin);
};

}  // namespace engine
