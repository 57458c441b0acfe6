#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/sdl/ViewportMapping.h"

namespace engine {
class Input;
}

namespace platform {

class SdlWindow;

// Feeds the engine's input from SDL: mouse buttons, motion and wheel, touches and the
// modifier keys, in viewport pixels of the play area. Presses on the bars are not
// presses. SDL's mouse events made up from touches (and touches made up from the mouse)
// are dropped, so one finger never counts twice.
class SdlInput {
public:
    // Takes the waiting mouse and touch events out of SDL's queue. Call once a frame,
    // before the event pump that handles the window and the rest.
    void Pump(engine::Input& input, const SdlWindow& window);
    // One event; false when it is none of ours.
    bool Handle(const SDL_Event& event, engine::Input& input, const ViewportMapping& map);

private:
    // SDL's finger ids may be any number; the engine gets small ones of its own, the same
    // for as long as SDL's finger stays down.
    std::int64_t FingerId(SDL_FingerID sdl);

    std::unordered_map<SDL_FingerID, std::int64_t> fingerIds_;
    std::int64_t nextFingerId_ = 0;
};

}  // namespace platform
