#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

// One input event as the backend fed it, in the 540x960 reference space so a recording
// made in one window size replays in any other.
struct RecordedEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        Modifiers,
        KeyDown,
        KeyUp
    };
    Kind kind = Kind::TouchDown;
    std::int64_t id = 0;  // touch id, mouse button, or the modifier bits (ctrl 1, shift 2, alt 4)
    Vec2 position;        // touches and mouse
    float amount = 0;     // wheel
    std::string key;      // keys, by name ("Escape", "F9")
    bool operator==(const RecordedEvent&) const = default;
};

// What was fed before one frame was stepped, and how long that frame lasted.
struct RecordedFrame {
    double dt = 0;
    std::vector<RecordedEvent> events;
    bool operator==(const RecordedFrame&) const = default;
};

// A whole session's input: the seed it ran with, the level and step it started at, and
// every frame in order.
struct InputRecording {
    std::uint64_t seed = 0;
    int level = 0;
    int step = 0;
    std::vector<RecordedFrame> frames;
    bool operator==(const InputRecording&) const = default;
};

// The text form: a header line, the seed and start, one `f` line per frame followed by its
// events, and an `end` line with the frame count, so a cut-off file is told from a whole
// one. Numbers are written so that they read back exactly.
std::string WriteRecording(const InputRecording& recording);

// Reads the text form strictly: any unknown line, bad number, frame out of order or a
// missing end gives one error naming the line.
Result<InputRecording> ParseRecording(std::string_view text);

}  // namespace engine
