#pragma once
#include "engine/input/Fingers.h"
#include "engine/input/Input.h"
#include "engine/input/InputHooks.h"
#include "engine/input/PointerDispatcher.h"

namespace engine {

// The input of one engine: the raw state the backend feeds, the fingers built on it, the
// dispatch of fingers to 2D colliders, and the hooks to the camera and the interface.
class InputSystem {
public:
    // The newest one made is current until it goes; the engine makes one for itself.
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The running engine's input.
    static InputSystem& Current();
    static bool HasCurrent();

    Input raw;
    Fingers fingers;
    PointerDispatcher pointers;
    InputHooks hooks;

    // Frame step one: applies what the backend fed, builds the fingers, and for each
    // finger hands its down, move or up to the interface, the global listeners and the
    // colliders, in that order.
    void Process(float realDelta);

private:
    InputSystem* previous_ = nullptr;
};

}  // namespace engine
