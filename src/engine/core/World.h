#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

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

    // State that layers above the engine keep for the life of this world, one of each
    // type, made on first use. It outlives the scene, so objects being destroyed with the
    // scene can still reach it.
    template <class T>
    T& State() {
        auto& slot = states_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Held<T>>();
        return static_cast<Held<T>&>(*slot).value;
    }

protected:
    World();
    ~World();

private:
    struct AnyHeld {
        virtual ~AnyHeld() = default;
    };
    template <class T>
    struct Held final : AnyHeld {
        T value{};
    };
    // First member: gone last, after the scene and routines.
    std::unordered_map<std::type_index, std::unique_ptr<AnyHeld>> states_;

protected:
    TimeState time_;
    RoutineScheduler routines_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Scene> scene_;

private:
    World* previous_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
