#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct TimeState;

// Resumes suspended routines once a frame, in the order they were started.
// A routine started during a pass waits for the next pass.
class RoutineScheduler {
public:
    enum class Phase { Main, EndOfFrame };

    void Add(const std::shared_ptr<RoutineState>& state) { states_.push_back(state); }
    // Resumes every routine whose wait is over in this phase.
    void Resume(Phase phase, const TimeState& time);
    // Runs one step of a routine; finishes it (logging a failure) when it ends.
    static void Step(const std::shared_ptr<RoutineState>& state, Routine::Handle leaf);
    // Stops a routine; its owning component drops it unless it is mid-step (then the step
    // drops it when it returns).
    static void Stop(RoutineState& state);
    std::size_t Count() const { return states_.size(); }

private:
    static bool Ready(const RoutineWait& wait, Phase phase, const TimeState& time);
    std::vector<std::weak_ptr<RoutineState>> states_;
};

}  // namespace engine
