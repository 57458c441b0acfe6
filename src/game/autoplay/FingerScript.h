#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputRecording.h"

namespace engine {
class Input;
}

namespace game {

// Touches and clicks planned ahead, fed to the engine's input a frame at a time, as a
// player's hand would make them.
class FingerScript {
public:
    // A mouse click at `point` (viewport pixels).
    void Click(engine::Vec2 point);
    // A finger that goes down at `from`, moves to `to` over `frames` frames and lifts.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    // A key pressed and let go, by its name ("Escape").
    void Key(const std::string& name);
    // Feeds what is due this frame; call once before each frame is stepped.
    void FeedFrame(engine::Input& input);
    bool idle() const { return planned_.empty(); }
    std::size_t remaining() const { return planned_.size(); }

private:
    struct Planned {
        int frame;  // frames after the previous planned event
        engine::RecordedEvent event;
    };
    void Plan(int frame, engine::RecordedEvent event) { planned_.push_back({frame, event}); }

    std::deque<Planned> planned_;
    std::int64_t nextFinger_ = 1;
};

}  // namespace game
