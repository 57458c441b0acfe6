#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

// The fluent settings and controls shared by every tween handle. A handle is weak: once
// its tween has ended every call is a no-op and the queries read false.
template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease e) {
        return Edit([&](Tween& t) { t.ease = e; });
    }
    Self& SetDelay(float seconds) {
        return Edit([&](Tween& t) { t.delay = seconds; });
    }
    // `count` plays in all; -1 plays forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Edit([&](Tween& t) {
            t.loops = count;
            t.loopType = type;
        });
    }
    // On unscaled time the tween keeps running while the time scale is 0.
    Self& SetUpdate(bool unscaledTime) {
        return Edit([&](Tween& t) { t.unscaled = unscaledTime; });
    }
    Self& SetId(std::string id) {
        return Edit([&](Tween& t) { t.id = std::move(id); });
    }
    // Ties the tween to `target`: it can be killed by target and ends with it.
    Self& SetTarget(const Object& target) {
        return Edit([&](Tween& t) { t.SetTarget(&target); });
    }
    Self& OnStart(Tween::Callback f) {
        return Edit([&](Tween& t) { t.onStart = std::move(f); });
    }
    Self& OnUpdate(Tween::Callback f) {
        return Edit([&](Tween& t) { t.onUpdate = std::move(f); });
    }
    Self& OnComplete(Tween::Callback f) {
        return Edit([&](Tween& t) { t.onComplete = std::move(f); });
    }

    // Ends the tween; with `complete` it first jumps to its end and fires OnComplete.
    void Kill(bool complete = false) {
        if (auto t = Live()) complete ? t->Complete(true) : t->Kill();
    }
    void Complete(bool withCallbacks = true) {
        if (auto t = Live()) t->Complete(withCallbacks);
    }
    void Pause() {
        Edit([](Tween& t) { t.paused = true; });
    }
    void Play() {
        Edit([](Tween& t) { t.paused = false; });
    }

    bool IsActive() const { return Live() != nullptr; }
    bool IsPlaying() const {
        auto t = Live();
        return t && !t->paused;
    }

    // The tween itself while it lives (sequences take their children through this).
    std::shared_ptr<Tween> Live() const {
        auto t = tween_.lock();
        return t && !t->Killed() ? t : nullptr;
    }

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    template <class F>
    Self& Edit(F&& edit) {
        if (auto t = Live()) edit(*t);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<Tween> tween_;
};

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : TweenControls(std::move(tween)) {}
};

}  // namespace engine
