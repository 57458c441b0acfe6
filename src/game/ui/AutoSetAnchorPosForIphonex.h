#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Canvas.h"

namespace game {

// Insets its rectangle for the notch of one tall phone screen (1125 × 2436, either way
// round), in units of the canvas scaler's reference height. Other screens are left alone.
// Prefab fields: mCanvas.
class AutoSetAnchorPosForIphonex : public engine::Component {
public:
    engine::Ref<engine::Canvas> mCanvas;

    static void Describe(engine::Fields<AutoSetAnchorPosForIphonex>& f) {
        f("mCanvas", &AutoSetAnchorPosForIphonex::mCanvas);
    }

    void Awake() override;
};

}  // namespace game
