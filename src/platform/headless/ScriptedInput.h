#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/Input.h"

namespace platform {

// Input without a device: touches, mouse and keys scripted for given frames, fed to the
// engine's input before those frames are stepped.
class ScriptedInput {
public:
    ScriptedInput& Down(std::int64_t frame, std::int64_t finger, engine::Vec2 at);
    ScriptedInput& Move(std::int64_t frame, std::int64_t finger, engine::Vec2 to);
    ScriptedInput& Up(std::int64_t frame, std::int64_t finger, engine::Vec2 at);
    // Down at `frame`, moving evenly, up at `frame + frames` at `to`.
    ScriptedInput& Swipe(std::int64_t frame, int frames, std::int64_t finger, engine::Vec2 from,
                         engine::Vec2 to);
    ScriptedInput& MouseDown(std::int64_t frame, engine::Vec2 at,
                             engine::MouseButton button = engine::MouseButton::Left);
    ScriptedInput& MouseMove(std::int64_t frame, engine::Vec2 to);
    ScriptedInput& MouseUp(std::int64_t frame, engine::Vec2 at,
                           engine::MouseButton button = engine::MouseButton::Left);
    ScriptedInput& Wheel(std::int64_t frame, float steps);
    ScriptedInput& Modifiers(std::int64_t frame, engine::KeyModifiers mods);

    // Feeds what was scripted for `frame`, the frame about to be stepped.
    void Feed(engine::Input& input, std::int64_t frame) const;
    // The last frame anything is scripted for; 0 for an empty script.
    std::int64_t lastFrame() const;

private:
    struct Entry {
        std::int64_t frame;
        std::function<void(engine::Input&)> apply;
    };
    ScriptedInput& At(std::int64_t frame, std::function<void(engine::Input&)> apply);
    std::vector<Entry> entries_;
};

}  // namespace platform
