#pragma once
#include <cstddef>
#include <optional>

#include "engine/input/InputRecording.h"

namespace engine {

class Input;

// Feeds a recording back into an Input, one frame at a time, in the viewport it runs in.
class InputReplayer {
public:
    explicit InputReplayer(InputRecording recording) : recording_(std::move(recording)) {}

    // Feeds the next frame's events and gives how long that frame lasted; none once every
    // frame was fed.
    std::optional<double> FeedNextFrame(Input& input);
    const InputRecording& recording() const { return recording_; }
    bool done() const { return next_ >= recording_.frames.size(); }

private:
    InputRecording recording_;
    std::size_t next_ = 0;
};

}  // namespace engine
