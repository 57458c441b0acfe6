#pragma once
#include <functional>

namespace engine {
class Engine;
}

namespace platform {

class SdlWindow;

// Drains SDL's event queue once a frame: the window takes its own keys, closing it asks
// the engine to quit, focus and minimising reach the engine as Focus and Pause (each
// change once).
class SdlEventPump {
public:
    void Pump(engine::Engine& engine, SdlWindow& window);

private:
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace platform
