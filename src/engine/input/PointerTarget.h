#pragma once
#include "engine/input/Finger.h"

namespace engine {

// Implemented by components that react when a finger presses their object's collider.
// The finger is bound to the object that took its down: drag and up go there too.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void OnPointerDown(const Finger&) {}
    // Every frame between the down and the up.
    virtual void OnPointerDrag(const Finger&) {}
    // On the up, wherever the finger is.
    virtual void OnPointerUp(const Finger&) {}
    // On the up, when the finger is still over the object (and was not taken away).
    virtual void OnPointerClick(const Finger&) {}

protected:
    PointerTarget() = default;
    PointerTarget(const PointerTarget&) = default;
    PointerTarget& operator=(const PointerTarget&) = default;
};

}  // namespace engine
