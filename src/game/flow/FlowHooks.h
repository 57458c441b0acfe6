#pragma once
#include <functional>

#include "game/data/StageData.h"

namespace game {

// Where music, sound, haptics, analytics and reminders join the game flow. Each does
// nothing until the part that owns it sets it.
struct FlowHooks {
    std::function<void()> musicStart;       // the saved data has loaded
    std::function<void()> musicResume;      // a level starts loading
    std::function<void()> levelStarted;     // a page was built (analytics)
    std::function<void()> remindersUpdate;  // a level started or was won
    // A level won for the first time: the entry won, the one it opens, and the whole
    // seconds from its start to its finish.
    std::function<void(const StageData& won, const StageData& next, long long secondsPlayed)>
        firstCompletion;
    std::function<void()> winHaptic;
    std::function<void()> winSound;
    // The cutting step's line drawing: on or off; off also clears what was drawn.
    std::function<void(bool on)> cutLineDrawing;

    static FlowHooks& Get();
};

}  // namespace game
