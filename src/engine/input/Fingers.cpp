/*
 * Keeps the list of fingers that gestures read, fed by touches, the mouse and a mirrored twin.
 * Update first drops fingers lifted in the previous frame and ages the rest, then applies this
 * frame's input, and finally lets Finish judge taps once positions are settled. A lifted finger
 * therefore stays visible for one frame with up set. The wheel is stored last, for WheelScale and
 * PinchScale to read.
 */
#include "engine/input/Fingers.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/InputHooks.h"

namespace engine {

const Finger* Fingers::Find(std::int64_t index) const {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [index](const Finger& f) { return f.index == index; });
    return it == fingers_.end() ? nullptr : &*it;
}

Finger* Fingers::FindMutable(std::int64_t index) {
    return const_cast<Finger*>(Find(index));
}

// The pointers lead into fingers_, so they hold only until Update next changes the list.
std::vector<const Finger*> Fingers::Get(const FingerFilter& filter,
                                        const std::function<bool(const Finger&)>& keep) const {
    std::vector<const Finger*> out;
    for (const Finger& f : fingers_)
        if (!(filter.ignoreStartedOverGui && f.startedOverGui) && (!keep || keep(f)))
            out.push_back(&f);
    // The count is checked after filtering, and a mismatch yields no fingers at all.
    if (filter.requiredFingerCount > 0 &&
        static_cast<int>(out.size()) != filter.requiredFingerCount)
        out.clear();
    return out;
}

float Fingers::WheelScale() const {
    // A power makes opposite turns cancel: at sensitivity 0.1, a wheel of 2 gives 1.21 and -2
    // gives 1 / 1.21.
    return wheel_ == 0 ? 1.f : std::pow(1.f + settings.wheelSensitivity, wheel_);
}

float Fingers::PinchScale(std::span<const Finger* const> fingers,
                          const FingerFilter& filter) const {
    float wheel = filter.ignoreStartedOverGui && wheelOverGui_ ? 1.f : WheelScale();
    return Gesture::PinchRatio(fingers) * wheel;
}

// The returned reference is good only until another finger is added, since the vector may move.
Finger& Fingers::Begin(std::int64_t index, Vec2 position, bool startedOverGui) {
    Finger f;
    f.index = index;
    f.screenPosition = f.lastScreenPosition = f.startScreenPosition = position;
    f.down = true;
    f.startedOverGui = startedOverGui;
    fingers_.push_back(f);
    return fingers_.back();
}

void Fingers::Update(const Input& input, const InputHooks& hooks, float realDelta) {
    std::erase_if(fingers_, [](const Finger& f) { return f.up; });
    // Runs before new fingers are added, so they keep down set and age 0 for their first frame.
    for (Finger& f : fingers_) {
        f.lastScreenPosition = f.screenPosition;
        f.down = false;
        f.age += realDelta;
    }

    for (const Touch& t : input.touches()) {
        Finger* f = FindMutable(t.id);
        if (t.phase == TouchPhase::Began) {
            if (!f) Begin(t.id, t.position, hooks.IsOverInterface(t.position));
            continue;
        }
        // A touch whose start was not seen here is ignored.
        if (!f) continue;
        f->screenPosition = t.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            f->up = true;
            f->canceled = t.phase == TouchPhase::Canceled;
        }
    }
    if (!input.isPhone() && input.mousePresent()) UpdateMouse(input, hooks);

    for (Finger& f : fingers_) Finish(f, input.viewportSize());

    wheel_ = input.wheelDelta();
    wheelOverGui_ = wheel_ != 0 && hooks.IsOverInterface(input.mousePosition());
}

void Fingers::UpdateMouse(const Input& input, const InputHooks& hooks) {
    Vec2 mouse = input.mousePosition();
    Finger* m = FindMutable(Finger::kMouseFinger);
    // The mouse finger starts only while there are no touches.
    if (!m && input.GetMouseButtonDown(MouseButton::Left) && input.touchCount() == 0)
        m = &Begin(Finger::kMouseFinger, mouse, hooks.IsOverInterface(mouse));
    else if (m) {
        m->screenPosition = mouse;
        if (!input.GetMouseButton(MouseButton::Left)) m->up = true;
    }

    bool ctrl = input.modifiers().ctrl;
    // Remembers where the mouse was when ctrl went down, for use as the pivot.
    if (ctrl && !ctrlHeld_) ctrlPoint_ = mouse;
    ctrlHeld_ = ctrl;
    Vec2 pivot =
        settings.mirrorPivot == MirrorPivot::ScreenCentre ? input.viewportSize() / 2 : ctrlPoint_;
    // Point reflection: pivot (100, 100) and mouse (130, 90) give (70, 110).
    Vec2 mirrored = pivot * 2 - mouse;
    bool want = m && !m->up && ctrl;
    if (Finger* twin = FindMutable(Finger::kMirrorFinger)) {
        twin->screenPosition = mirrored;
        if (!want) twin->up = true;
    } else if (want) {
        // The twin is part of the mouse's gesture: it started wherever the mouse did.
        Begin(Finger::kMirrorFinger, mirrored, m->startedOverGui).simulated = true;
    }
}

void Fingers::Finish(Finger& f, Vec2 viewport) {
    // Updated before the up test so the last movement counts against a tap too.
    f.maxTravel = std::max(f.maxTravel, (f.screenPosition - f.startScreenPosition).Length());
    if (!f.up) return;
    // The allowed travel grows with viewport height: tapTravel itself at 960 pixels, twice that at
    // 1920.
    float travel = settings.tapTravel * viewport.y / 960.f;
    f.tap = !f.canceled && f.age <= settings.tapSeconds && f.maxTravel <= travel;
}

}  // namespace engine
