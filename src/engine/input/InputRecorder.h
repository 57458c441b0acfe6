#pragma once
#include <cstdint>

#include "engine/core/Connection.h"
#include "engine/input/InputRecording.h"

namespace engine {

class Input;

// Taps an Input and keeps every event fed to it, frame by frame, in the reference space.
// The app tells it when a frame was stepped and how long that frame was.
class InputRecorder {
public:
    InputRecorder(Input& input, std::uint64_t seed, int level, int step);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // What was fed since the last frame belongs to the frame just stepped with `dt`.
    void FrameStepped(double dt);
    // Where the session started, once the game knows.
    void start(int level, int step) {
        recording_.level = level;
        recording_.step = step;
    }
    // The whole session so far.
    const InputRecording& recording() const { return recording_; }

private:
    Input& input_;
    InputRecording recording_;
    RecordedFrame pending_;
    Connection fed_;  // last: stops listening before the rest goes
};

// Reference space: the 540x960 play area a recording is kept in.
inline constexpr Vec2 kRecordingSpace{540, 960};
// From viewport pixels of a play area `viewport` big to the reference space, and back.
Vec2 ToRecordingSpace(Vec2 position, Vec2 viewport);
Vec2 FromRecordingSpace(Vec2 position, Vec2 viewport);

}  // namespace engine
