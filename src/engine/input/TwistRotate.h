#pragma once
#include "engine/input/FingerGesture.h"

namespace engine {

// Turns its object about its local z axis as the fingers twist.
class TwistRotate : public FingerGesture {
public:
    static void Describe(Fields<TwistRotate>& f) { FingerGesture::Describe(f); }
    void Update() override;
};

}  // namespace engine
