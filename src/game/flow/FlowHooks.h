#pragma once
#include "engine/core/Signal.h"
#include "game/data/StageData.h"

namespace game {

// Where music, sound, haptics, analytics and reminders join the game flow, one set for each
// session. Nothing listens until the game's set-up connects the part that owns each.
struct FlowHooks {
    engine::Signal<> musicStart;       // the saved data has loaded
    engine::Signal<> musicResume;      // a level starts loading
    engine::Signal<> levelStarted;     // a page was built (analytics)
    engine::Signal<> remindersUpdate;  // a level started or was won
    // A level won for the first time: the entry won, the one it opens, and the whole
    // seconds from its start to its finish.
    engine::Signal<const StageData& /*won*/, const StageData& /*next*/, long long /*seconds*/>
        firstCompletion;
    engine::Signal<> winHaptic;
    engine::Signal<> winSound;
    // The cutting step's line drawing: on or off; off also clears what was drawn.
    engine::Signal<bool /*on*/> cutLineDrawing;

    static FlowHooks& Get();
};

}  // namespace game
