#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

enum class PointerPhase { Down, Move, Up };

// Where input meets parts it does not own: the camera, the interface's event system and
// the renderer's draw order. Each hook may stay unset; the fallback is noted per hook.
struct InputHooks {
    // Screen pixel to world point on the 2D plane. Unset: world equals screen pixels.
    std::function<Vec2(Vec2 screen)> screenToWorld;
    // True when an interface element that takes touches lies under the point. Unset: never.
    std::function<bool(Vec2 screen)> isOverInterface;
    // Hands each real finger's down, move and up to the interface. Unset: dropped.
    std::function<void(PointerPhase, std::int64_t finger, Vec2 screen)> forwardPointer;
    // Where the mouse rests while no button is held, for hover states. Unset: dropped.
    std::function<void(Vec2 screen)> forwardHover;
    // A wheel turn at the mouse, for scroll views. Unset: dropped.
    std::function<void(Vec2 screen, float delta)> forwardWheel;
    // True when `a` is drawn above `b`. Unset: later in scene order is above.
    std::function<bool(const Collider2D& a, const Collider2D& b)> isAbove;

    Vec2 ScreenToWorld(Vec2 screen) const { return screenToWorld ? screenToWorld(screen) : screen; }
    bool IsOverInterface(Vec2 screen) const { return isOverInterface && isOverInterface(screen); }
    void ForwardPointer(PointerPhase phase, std::int64_t finger, Vec2 screen) const {
        if (forwardPointer) forwardPointer(phase, finger, screen);
    }
    void ForwardHover(Vec2 screen) const {
        if (forwardHover) forwardHover(screen);
    }
    void ForwardWheel(Vec2 screen, float delta) const {
        if (forwardWheel) forwardWheel(screen, delta);
    }
};

}  // namespace engine
