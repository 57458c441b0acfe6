#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop plays from the start again
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop continues from where the last one ended
};

// One running animation: a delay, then `loops` plays of `duration` seconds along an ease.
// The manager (or the sequence it sits in) owns it; callers hold a handle. A tween on a
// target that is gone ends quietly: no callbacks, no writes. Main thread only.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Settings; the handle forwards to these.
    void SetTarget(const Object* target);
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool paused = false;
    // Set once a sequence takes the tween over from the manager.
    bool nested = false;

    // Moves to `t` seconds after the tween was started (delay included), firing the
    // callbacks it passes when `callbacks`. Gives true once the tween has ended.
    bool Goto(double t, bool callbacks = true);
    // Jumps to the end value and ends; with `callbacks`, OnComplete fires (and OnStart,
    // when it never did).
    void Complete(bool callbacks);
    // Ends where it stands, firing nothing.
    void Kill() { killed_ = true; }
    // Back to before the start, keeping the start values it took (a restarting sequence).
    void Rewind();

    bool Killed() const { return killed_; }
    bool Started() const { return begun_; }
    double Position() const { return position_; }
    // Delay plus every play; infinite for endless loops.
    double Span() const;
    const void* TargetKey() const { return targetKey_; }
    bool TargetAlive() const;

protected:
    // Begin and Apply run only while the target lives: checked right before, with no
    // callback in between, so they may use the target directly.
    // Takes the start values, once, when the delay is over.
    virtual void Begin() {}
    // Writes the value at eased progress `eased` of loop number `loop` (from 0).
    virtual void Apply(float eased, int loop) = 0;
    // False while a silent completion runs, so nested tweens stay silent too.
    bool CallbacksOn() const { return callbacksOn_; }

private:
    // Whether the target still lives; ends the tween quietly when it does not.
    bool Alive();
    // Writes the value `play` seconds past the delay; `atEnd` writes the final one.
    void Render(double play, bool atEnd);
    void Fire(const Callback& callback);
    double FinalPlay() const;

    std::weak_ptr<const Object> target_;
    const Object* targetKey_ = nullptr;  // read only while target_ has not expired
    double position_ = -1;               // not yet visited
    bool begun_ = false;
    bool startFired_ = false;
    bool completeFired_ = false;
    bool killed_ = false;
    bool callbacksOn_ = true;

public:
    // Rarely read while playing, so they sit after the fields every frame touches.
    std::string id;
    Callback onStart, onUpdate, onComplete;
};

}  // namespace engine
