#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class InputSystem;
class TweenManager;

// One running game: its scene, clocks, routines, tweens and main-thread queue.
// Exactly one engine is current at a time; constructing one makes it current.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool HasCurrent();
    // A number no other engine of this process had: tells one game session from the next.
    std::uint64_t Id() const { return id_; }

    // Steps one frame after `realDelta` seconds of wall time: input, queued actions, Start
    // and Update, routines, tweens, LateUpdate, end-of-frame routines, destructions.
    void Step(float realDelta);

    // Application notifications, passed to every awake component.
    void Pause(bool paused);
    void Focus(bool focused);
    // Announces the quit to every component, then tears the scene down.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    Scene& scene() { return *scene_; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    InputSystem& input() { return *input_; }
    MainThreadQueue& mainThread() { return mainThread_; }

private:
    TimeState time_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<InputSystem> input_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Scene> scene_;
    Engine* previous_ = nullptr;
    std::uint64_t id_ = 0;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
};

}  // namespace engine
