#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Float steps rarely add up to a duration exactly; this much short counts as arrived.
constexpr double kArrive = 1e-6;
}  // namespace

void Tween::SetTarget(const Object* target) {
    targetKey_ = target;
    target_ = target ? target->weak_from_this() : std::weak_ptr<const Object>();
}

bool Tween::TargetAlive() const {
    // expired() is a plain load where lock() is an atomic round trip; on the main thread
    // nothing can free the target between this check and its use.
    return !targetKey_ || (!target_.expired() && !targetKey_->IsDestroyed());
}

bool Tween::Alive() {
    if (TargetAlive()) return true;
    killed_ = true;
    return false;
}

double Tween::FinalPlay() const {
    return static_cast<double>(duration) * (loops < 0 ? 1 : std::max(loops, 1));
}

double Tween::Span() const {
    if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
    return delay + FinalPlay();
}

void Tween::Fire(const Callback& callback) {
    if (!callback || !callbacksOn_) return;
    // The callback may replace itself through a handle; run a copy.
    Callback run = callback;
    run();
}

bool Tween::Goto(double t, bool callbacks) {
    if (killed_) return true;
    callbacksOn_ = callbacks;
    if (!Alive()) return true;
    position_ = t;
    if (t < delay) return false;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    if (!startFired_) {
        startFired_ = true;
        Fire(onStart);
        if (killed_ || !Alive()) return true;
    }
    double play = t - delay;
    bool done = duration <= 0 || (loops >= 0 && play >= FinalPlay() - kArrive);
    Render(play, done);
    Fire(onUpdate);
    if (killed_) return true;
    if (done && !completeFired_) {
        completeFired_ = true;
        Fire(onComplete);
    }
    return done || killed_;
}

void Tween::Complete(bool callbacks) {
    if (killed_) return;
    callbacksOn_ = callbacks;
    if (!Alive()) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    if (!startFired_) {
        startFired_ = true;
        Fire(onStart);
        if (killed_ || !Alive()) return;
    }
    position_ = delay + FinalPlay();
    Render(FinalPlay(), true);
    // Ended before OnComplete runs, so completing again from inside it is a no-op.
    killed_ = true;
    if (!completeFired_) {
        completeFired_ = true;
        Fire(onComplete);
    }
}

void Tween::Rewind() {
    position_ = -1;
    startFired_ = false;
    completeFired_ = false;
}

void Tween::Render(double play, bool atEnd) {
    int loop = 0;
    double u = 1;
    if (atEnd) {
        // Endless loops end where their first loop does.
        loop = loops < 0 ? 0 : std::max(loops, 1) - 1;
    } else if (duration > 0) {
        loop = static_cast<int>(std::clamp(std::floor(play / duration), 0.0, double{INT_MAX - 1}));
        u = std::clamp((play - loop * static_cast<double>(duration)) / duration, 0.0, 1.0);
    }
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    float progress = static_cast<float>(backwards ? 1 - u : u);
    Apply(Evaluate(ease, progress), loop);
}

}  // namespace engine
