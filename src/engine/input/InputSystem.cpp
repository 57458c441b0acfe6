/*
 * Runs the per-frame input step and keeps track of the current InputSystem. Process steps the raw
 * state, updates the fingers from it, forwards mouse wheel and hover, then passes each finger in
 * turn to the hooks, the finger signals and the pointer dispatcher. Each system remembers the one
 * that was current when it was made, which forms a chain.
 */
#include "engine/input/InputSystem.h"

#include <cassert>

namespace engine {
namespace {
InputSystem* g_current = nullptr;
}  // namespace

InputSystem::InputSystem() : previous_(g_current) {
    g_current = this;
}

// Makes the remembered system current again, so nested systems must be destroyed newest first.
InputSystem::~InputSystem() {
    g_current = previous_;
}

InputSystem& InputSystem::Current() {
    assert(g_current && "no engine is running: construct an engine (or a test world) first");
    return *g_current;
}

bool InputSystem::HasCurrent() {
    return g_current != nullptr;
}

void InputSystem::Process(float realDelta) {
    raw.NewFrame();
    fingers.Update(raw, hooks, realDelta);
    if (!raw.isPhone() && raw.mousePresent()) {
        if (raw.wheelDelta() != 0) hooks.ForwardWheel(raw.mousePosition(), raw.wheelDelta());
        if (!raw.GetMouseButton(MouseButton::Left)) hooks.ForwardHover(raw.mousePosition());
    }
    // Listeners may run any code; the finger list only changes in Update.
    for (const Finger& f : fingers.all()) {
        bool moved = f.ScreenDelta() != Vec2{};
        if (!f.simulated) {
            if (f.down)
                hooks.ForwardPointer(PointerPhase::Down, f.index, f.screenPosition);
            else if (moved)
                hooks.ForwardPointer(PointerPhase::Move, f.index, f.screenPosition);
            // Not an else: a finger that goes down and up within one frame sends Down and then Up.
            if (f.up) hooks.ForwardPointer(PointerPhase::Up, f.index, f.screenPosition);
        }
        if (f.down) {
            fingers.onFingerDown.Invoke(f);
            pointers.Down(f, hooks);
        } else if (!f.up) {
            pointers.Drag(f);
        }
        if (f.up) {
            fingers.onFingerUp.Invoke(f);
            if (f.tap) fingers.onFingerTap.Invoke(f);
            pointers.Up(f, hooks);
        }
    }
}

}  // namespace engine
