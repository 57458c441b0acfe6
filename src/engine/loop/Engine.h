#pragma once
#include "engine/core/World.h"
#include "engine/loop/FramePhases.h"
#include "engine/view/PictureRequests.h"

namespace engine {

class InputSystem;
class TweenManager;

// One running game: the world (scene, clocks, routines, main-thread queue) with the
// input, the tweens and the frame step that drives them all.
class Engine : public World {
public:
    Engine();
    ~Engine();

    static Engine& Current() { return static_cast<Engine&>(World::Current()); }

    // Steps one frame after `realDelta` seconds of wall time: input, queued actions, Start
    // and Update, routines, tweens, LateUpdate, layout, end-of-frame routines, destructions.
    void Step(float realDelta);
    // Lays out every root canvas for the input's viewport, as the step does after
    // LateUpdate. Drawing only reads the placement this leaves.
    void LayOut();

    // Application notifications, passed to every awake component.
    void Pause(bool paused);
    void Focus(bool focused);
    // Announces the quit to every component, then tears the scene down.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    TweenManager& tweens() { return *tweens_; }
    InputSystem& input() { return *input_; }
    // Pictures of parts of the scene, served by whoever draws the frames.
    PictureRequests& pictures() { return pictures_; }
    // Where the time of the frame being stepped went; the caller may mark its own parts
    // (drawing) after Step.
    FramePhases& phases() { return phases_; }

private:
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<InputSystem> input_;
    PictureRequests pictures_;
    FramePhases phases_;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
};

}  // namespace engine
