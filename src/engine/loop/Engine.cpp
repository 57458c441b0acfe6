/*
 * Runs the frame step and passes application events to the scene's components. Step sets the
 * clocks first, since the later stages read them, then runs the stages in a fixed order and marks
 * the time of each in phases_. Layout comes after LateUpdate to see the frame's last changes, and
 * queued destructions are flushed at the end.
 */
#include "engine/loop/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/input/InputSystem.h"
#include "engine/io/DataWriter.h"
#include "engine/tween/TweenManager.h"
#include "engine/view/CanvasLayout.h"

namespace engine {

Engine::Engine()
    : tweens_(std::make_unique<TweenManager>()), input_(std::make_unique<InputSystem>()) {}

Engine::~Engine() {
    // Components may still reach the engine from OnDisable and OnDestroy.
    scene_->Clear(false);
    tweens_->Clear();
    // Members of this class are destroyed before those of World, so without this the scene would
    // outlive the tweens and the input.
    scene_.reset();
}

void Engine::Step(float realDelta) {
    realDelta = std::max(realDelta, 0.f);
    TimeState& t = time_;
    ++t.frameCount;
    // With a maximum of 0.1, a hitch of 0.5 s moves the game by 0.1 s, while realtimeSinceStartup
    // still gains 0.5. A timeScale of 0 stops only deltaTime and time.
    t.unscaledDeltaTime = std::min(realDelta, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    t.realtimeSinceStartup += realDelta;

    phases_.Begin();
    input_->Process(t.unscaledDeltaTime);
    phases_.Mark("input");
    mainThread_.Drain();
    phases_.Mark("queued actions");
    DataWriter::Global().Publish();
    phases_.Mark("writer");
    scene_->RunStart();
    phases_.Mark("start");
    scene_->RunUpdate();
    phases_.Mark("update");
    routines_.Resume(RoutineScheduler::Phase::Main, t);
    phases_.Mark("routines");
    tweens_->Advance(t);
    phases_.Mark("tweens");
    scene_->RunLateUpdate();
    phases_.Mark("late update");
    LayOut();
    phases_.Mark("layout");
    routines_.Resume(RoutineScheduler::Phase::EndOfFrame, t);
    phases_.Mark("end of frame");
    scene_->FlushDestroys();
    phases_.Mark("destroys");
}

void Engine::LayOut() {
    LayOutCanvases(*scene_, input_->raw.viewportSize());
}

void Engine::Pause(bool paused) {
    scene_->ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Focus(bool focused) {
    scene_->ForEachComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    if (quitDelivered_) return;
    // Set before the callbacks, so a component that calls Quit from OnApplicationQuit returns at
    // once.
    quitDelivered_ = true;
    quitRequested_ = true;
    scene_->ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
    scene_->Clear(false);
}

}  // namespace engine
