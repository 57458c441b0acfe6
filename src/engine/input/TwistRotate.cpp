/*
 * Adds the used fingers' twist, in degrees, to the object's local z angle and leaves x and y
 * alone.
 */
#include "engine/input/TwistRotate.h"

#include "engine/core/Transform.h"
#include "engine/input/Gesture.h"

namespace engine {

void TwistRotate::Update() {
    float degrees = Gesture::TwistDegrees(UsedFingers());
    if (degrees == 0) return;
    Vec3 e = transform().localEulerAngles();
    transform().localEulerAngles({e.x, e.y, e.z + degrees});
}

}  // namespace engine
