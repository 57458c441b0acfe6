#pragma once
#include <functional>

namespace game {

class Level;

// Where the save data and the analytics join a level. Each does nothing until set.
struct LevelHooks {
    std::function<void(Level&)> loadStep;       // restore: first action of the set-up
    std::function<void(Level&)> saveStep;       // store: first action of every FINAL entry
    std::function<void(Level&)> stepConfirmed;  // analytics: end of the next-step handler
    std::function<void(Level&)> resumePage;  // the kept page: end of the set-up, before the intro
};

}  // namespace game
