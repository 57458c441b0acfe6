#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "game/events/LazySingleton.h"

namespace game {

// Delayed and repeated calls on real time: they run on while the game is paused.
class TimerManager : public LazySingleton<TimerManager> {
public:
    // Calls `callback` after `time` seconds (again every `time` seconds when `isRepeat`).
    // A negative time never calls; 0 calls after the end of the current frame.
    static engine::RoutineHandle DelayCall(float time, std::function<void()> callback,
                                           bool isRepeat = false);
    static void StopDelayCall(const engine::RoutineHandle& handle);

private:
    static engine::Routine Run(float time, std::function<void()> callback, bool isRepeat);
};

}  // namespace game
