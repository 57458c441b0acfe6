#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/input/Finger.h"
#include "engine/input/FingerFilter.h"

namespace engine {

class Input;
struct InputHooks;

// The fingers on the screen, built from the raw touches each frame. Without touches the
// left mouse button is a finger; while Ctrl is held a second finger mirrors it, so a mouse
// can pinch and twist, and the wheel pinches on its own.
class Fingers {
public:
    enum class MirrorPivot { ScreenCentre, ModifierPoint };
    struct Settings {
        float tapSeconds = 0.25f;
        float tapTravel = 20;           // pixels on a 960-pixel-high play area, scaled with it
        float wheelSensitivity = 0.1f;  // scale factor per wheel step
        // The mirrored finger turns about the screen centre, or about where the mouse was
        // when Ctrl went down.
        MirrorPivot mirrorPivot = MirrorPivot::ScreenCentre;
    };

    Settings settings;
    // Every finger anywhere on the screen, in the frame it goes down, up, or taps.
    Signal<const Finger&> onFingerDown;
    Signal<const Finger&> onFingerUp;
    Signal<const Finger&> onFingerTap;

    // This frame's fingers: those down, held or lifted now. Valid until the next frame.
    const std::vector<Finger>& all() const { return fingers_; }
    const Finger* Find(std::int64_t index) const;
    // The fingers a filter lets through (and `keep`, when given, accepts), empty when
    // their count is not the required one. The filter's object test needs an object: the
    // gesture makes it through `keep`.
    std::vector<const Finger*> Get(const FingerFilter& filter,
                                   const std::function<bool(const Finger&)>& keep = {}) const;
    // The fingers' pinch ratio times this frame's wheel scale (the wheel counts unless the
    // filter ignores the interface and the mouse is over it).
    float PinchScale(std::span<const Finger* const> fingers, const FingerFilter& filter) const;
    // pow(1 + wheelSensitivity, wheel steps): above 1 when scrolled up.
    float WheelScale() const;

    // Builds this frame's fingers. The input system calls this once a frame.
    void Update(const Input& input, const InputHooks& hooks, float realDelta);

private:
    Finger* FindMutable(std::int64_t index);
    Finger& Begin(std::int64_t index, Vec2 position, bool startedOverGui);
    void UpdateMouse(const Input& input, const InputHooks& hooks);
    void Finish(Finger& f, Vec2 viewport);

    std::vector<Finger> fingers_;
    float wheel_ = 0;
    bool wheelOverGui_ = false;
    bool ctrlHeld_ = false;
    Vec2 ctrlPoint_;
};

}  // namespace engine
