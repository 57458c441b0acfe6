#pragma once
#include "engine/input/FingerGesture.h"

namespace engine {

// Moves its object in world space by the fingers' movement, seen through the camera.
class DragTranslate : public FingerGesture {
public:
    static void Describe(Fields<DragTranslate>& f) { FingerGesture::Describe(f); }
    void Update() override;
};

}  // namespace engine
