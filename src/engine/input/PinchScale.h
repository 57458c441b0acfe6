#pragma once
#include "engine/input/FingerGesture.h"

namespace engine {

// Multiplies its object's local x and y scale by the fingers' pinch (and the mouse wheel). With
// `clamp`, the size of each axis stays within [minScale, maxScale]; flips are kept.
class PinchScale : public FingerGesture {
public:
    bool clamp = false;
    float minScale = 0.1f;
    float maxScale = 10;

    static void Describe(Fields<PinchScale>& f) {
        FingerGesture::Describe(f);
        f("clamp", &PinchScale::clamp)("minScale", &PinchScale::minScale)("maxScale",
                                                                          &PinchScale::maxScale);
    }
    void Update() override;

private:
    float Limit(float axis) const;
};

}  // namespace engine
