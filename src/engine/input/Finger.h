#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One finger on the screen, as gestures see it. Touches keep their OS id as index; the
// mouse's left button is finger kMouseFinger and its mirrored twin kMirrorFinger.
struct Finger {
    static constexpr std::int64_t kMouseFinger = -1;
    static constexpr std::int64_t kMirrorFinger = -2;

    std::int64_t index = 0;
    Vec2 screenPosition;      // viewport pixels, y down
    Vec2 lastScreenPosition;  // a frame ago (at its down: where it went down)
    Vec2 startScreenPosition;
    float age = 0;          // seconds of real time since its down
    float maxTravel = 0;    // farthest it got from its start, in pixels
    bool down = false;      // went down this frame
    bool up = false;        // lifted this frame; this is its last frame
    bool canceled = false;  // the OS took it away (with up)
    bool tap = false;       // lifted this frame as a tap
    bool startedOverGui = false;
    bool simulated = false;  // the mirrored mouse finger

    Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

}  // namespace engine
