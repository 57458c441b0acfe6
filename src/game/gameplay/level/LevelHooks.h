#pragma once
#include <functional>

namespace game {

class Level;

// Where the save data and the analytics join a level. Each does nothing until set.
struct LevelHooks {
    std::function<void(Level&)> loadStep;  // restore: first action of the set-up
    // store the record of step `stepIndex`: first action of every FINAL entry (the current
    // step), and when a video unlocks a choice (the step whose tray offered it)
    std::function<void(Level&, int stepIndex)> saveStep;
    std::function<void(Level&)> stepConfirmed;  // analytics: end of the next-step handler
    std::function<void(Level&)> resumePage;  // the kept page: end of the set-up, before the intro
};

}  // namespace game
