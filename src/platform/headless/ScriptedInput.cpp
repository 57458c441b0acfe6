/*
 * Records input events as closures tagged with a frame number and replays them into the engine's
 * input. The scripting methods all end in At, which appends to `entries_` and returns the script
 * for chaining; Feed then applies the entries of one frame.
 */
#include "platform/headless/ScriptedInput.h"

#include <algorithm>

namespace platform {

using engine::Input;
using engine::Vec2;

ScriptedInput& ScriptedInput::At(std::int64_t frame, std::function<void(Input&)> apply) {
    entries_.push_back({frame, std::move(apply)});
    return *this;
}

ScriptedInput& ScriptedInput::Down(std::int64_t frame, std::int64_t finger, Vec2 at) {
    return At(frame, [=](Input& in) { in.TouchDown(finger, at); });
}

ScriptedInput& ScriptedInput::Move(std::int64_t frame, std::int64_t finger, Vec2 to) {
    return At(frame, [=](Input& in) { in.TouchMove(finger, to); });
}

ScriptedInput& ScriptedInput::Up(std::int64_t frame, std::int64_t finger, Vec2 at) {
    return At(frame, [=](Input& in) { in.TouchUp(finger, at); });
}

// From x 0 to 100 at frame 10 over 4 frames: down at 10, moves to 25, 50 and 75 at 11 to 13, up at
// 14. A `frames` below 1 counts as 1, which leaves no moves.
ScriptedInput& ScriptedInput::Swipe(std::int64_t frame, int frames, std::int64_t finger, Vec2 from,
                                    Vec2 to) {
    Down(frame, finger, from);
    frames = std::max(frames, 1);
    for (int i = 1; i < frames; ++i)
        Move(frame + i, finger, from + (to - from) * (static_cast<float>(i) / frames));
    return Up(frame + frames, finger, to);
}

ScriptedInput& ScriptedInput::MouseDown(std::int64_t frame, Vec2 at, engine::MouseButton b) {
    return At(frame, [=](Input& in) { in.MouseDown(b, at); });
}

ScriptedInput& ScriptedInput::MouseMove(std::int64_t frame, Vec2 to) {
    return At(frame, [=](Input& in) { in.MouseMove(to); });
}

ScriptedInput& ScriptedInput::MouseUp(std::int64_t frame, Vec2 at, engine::MouseButton b) {
    return At(frame, [=](Input& in) { in.MouseUp(b, at); });
}

ScriptedInput& ScriptedInput::Wheel(std::int64_t frame, float steps) {
    return At(frame, [=](Input& in) { in.Wheel(steps); });
}

ScriptedInput& ScriptedInput::Modifiers(std::int64_t frame, engine::KeyModifiers mods) {
    return At(frame, [=](Input& in) { in.Modifiers(mods); });
}

// Entries of the same frame apply in the order they were scripted. Nothing is consumed, so feeding
// a frame twice repeats its events.
void ScriptedInput::Feed(Input& input, std::int64_t frame) const {
    for (const Entry& e : entries_)
        if (e.frame == frame) e.apply(input);
}

std::int64_t ScriptedInput::lastFrame() const {
    std::int64_t last = 0;
    for (const Entry& e : entries_) last = std::max(last, e.frame);
    return last;
}

}  // namespace platform
