/*
 * Turns clicks, drags and key presses into one queue of input events, each holding its delay in
 * frames after the event before it, which FeedFrame counts down and empties from the front.
 */
#include "game/autoplay/FingerScript.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace game {

using Kind = engine::RecordedEvent::Kind;

void FingerScript::Click(engine::Vec2 point) {
    Plan(0, {.kind = Kind::MouseMove, .position = point});
    Plan(1, {.kind = Kind::MouseDown, .id = 0, .position = point});
    Plan(2, {.kind = Kind::MouseUp, .id = 0, .position = point});
}

void FingerScript::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    std::int64_t finger = nextFinger_++;
    // At least two moves are planned; the last has t = 1, so the finger reaches `to` before it
    // lifts.
    frames = std::max(frames, 2);
    Plan(0, {.kind = Kind::TouchDown, .id = finger, .position = from});
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Plan(1, {.kind = Kind::TouchMove, .id = finger, .position = from + (to - from) * t});
    }
    Plan(2, {.kind = Kind::TouchUp, .id = finger, .position = to});
}

void FingerScript::Key(const std::string& name) {
    Plan(0, {.kind = Kind::KeyDown, .key = name});
    Plan(1, {.kind = Kind::KeyUp, .key = name});
}

void FingerScript::FeedFrame(engine::Input& input) {
    if (planned_.empty()) return;
    if (planned_.front().frame > 0) {
        --planned_.front().frame;
        return;
    }
    while (!planned_.empty() && planned_.front().frame == 0) {
        input.Feed(planned_.front().event);
        planned_.pop_front();
    }
    // The next delay starts counting in the call that fed its predecessor: a click's events,
    // delayed 0, 1 and 2, go out on calls 1, 2 and 4.
    if (!planned_.empty()) --planned_.front().frame;
}

}  // namespace game
