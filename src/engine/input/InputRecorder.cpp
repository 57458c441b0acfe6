/*
 * Collects events as an Input announces them and closes them into a frame when told that one was
 * stepped. Positions are rescaled on arrival, using the viewport size of that moment.
 */
#include "engine/input/InputRecorder.h"

#include "engine/input/Input.h"

namespace engine {

Vec2 ToRecordingSpace(Vec2 p, Vec2 viewport) {
    // Without a usable viewport, dividing would fail, so the point stays unscaled.
    if (viewport.x <= 0 || viewport.y <= 0) return p;
    return {p.x * kRecordingSpace.x / viewport.x, p.y * kRecordingSpace.y / viewport.y};
}

Vec2 FromRecordingSpace(Vec2 p, Vec2 viewport) {
    return {p.x * viewport.x / kRecordingSpace.x, p.y * viewport.y / kRecordingSpace.y};
}

InputRecorder::InputRecorder(Input& input, std::uint64_t seed, int level, int step)
    : input_(input) {
    recording_.seed = seed;
    recording_.level = level;
    recording_.step = step;
    fed_ = input.onEventFed.AddListener([this](const RecordedEvent& e) {
        RecordedEvent kept = e;
        kept.position = ToRecordingSpace(e.position, input_.viewportSize());
        pending_.events.push_back(std::move(kept));
    });
}

void InputRecorder::FrameStepped(double dt) {
    pending_.dt = dt;
    recording_.frames.push_back(std::move(pending_));
    // Starts the next frame with an empty event list.
    pending_ = {};
}

}  // namespace engine
