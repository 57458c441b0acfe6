#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// What objects, components and routines share in one running game: the scene, the
// clocks, the routines and the main-thread queue. The engine loop is the one kind of
// world; constructing it makes it current, and exactly one is current at a time.
class World {
public:
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // A number no other world of this process had: tells one game session from the next.
    std::uint64_t Id() const { return id_; }

    Scene& scene() { return *scene_; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    MainThreadQueue& mainThread() { return mainThread_; }

protected:
    World();
    ~World();

    TimeState time_;
    RoutineScheduler routines_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Scene> scene_;

private:
    World* previous_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
