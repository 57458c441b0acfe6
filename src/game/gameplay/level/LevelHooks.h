#pragma once
#include "engine/core/Signal.h"

namespace game {

class Level;

// Where the save data and the analytics join a level. Nothing listens until the game's
// set-up connects them.
struct LevelHooks {
    engine::Signal<Level&> loadStep;  // restore: first action of the set-up
    // store the record of step `stepIndex`: first action of every FINAL entry (the current
    // step), and when a video unlocks a choice (the step whose tray offered it)
    engine::Signal<Level&, int /*stepIndex*/> saveStep;
    engine::Signal<Level&> stepConfirmed;  // analytics: end of the next-step handler
    engine::Signal<Level&> resumePage;     // the kept page: end of the set-up, before the intro
};

}  // namespace game
