#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Every running tween of one engine, advanced once a frame after the routines.
// A tween made at any time (even from a tween's callback) first moves in the next
// Advance; kills and completions from callbacks take effect at once and safely.
class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    void Advance(const TimeState& time);
    // Ends every tween silently (engine teardown).
    void Clear();

    // Any float, Vec3 or Color through a getter and setter, tied to `target` when given.
    template <class T>
    TweenHandle To(const Object* target, std::function<T()> getter, std::function<void(T)> setter,
                   T end, float duration) {
        auto tween = std::make_shared<PropertyTween<T>>(std::move(getter), std::move(setter), end,
                                                        TweenEnd::Absolute);
        tween->SetTarget(target);
        return Add(std::move(tween), duration);
    }
    // A bare value running from `from` to `to`, handed to `onValue` every frame.
    template <class T>
    TweenHandle Value(T from, T to, float duration, std::function<void(T)> onValue) {
        return To<T>(
            nullptr, [from] { return from; }, std::move(onValue), to, duration);
    }

    TweenHandle Move(Transform& t, Vec3 to, float duration);
    TweenHandle LocalMove(Transform& t, Vec3 to, float duration);
    TweenHandle LocalMoveX(Transform& t, float to, float duration);
    TweenHandle LocalMoveY(Transform& t, float to, float duration);
    TweenHandle LocalMoveZ(Transform& t, float to, float duration);
    TweenHandle Scale(Transform& t, Vec3 to, float duration);
    TweenHandle Scale(Transform& t, float to, float duration);
    // To world or local angles, each axis the shortest way round.
    TweenHandle Rotate(Transform& t, Vec3 to, float duration);
    TweenHandle LocalRotate(Transform& t, Vec3 to, float duration);
    // Turns the local angles by `by`, full turns and more included.
    TweenHandle LocalRotateBy(Transform& t, Vec3 by, float duration);
    TweenHandle ShakePosition(Transform& t, float duration, const ShakeSettings& settings = {});

    // Calls `call` after `seconds` of game time (or real frame time when `unscaled`).
    TweenHandle DelayedCall(float seconds, Tween::Callback call, bool unscaled = false);
    SequenceHandle Sequence();

    // Ends every tween on `target` or with `id`; with `complete` each first jumps to its
    // end and fires OnComplete. Gives how many there were.
    int Kill(const Object& target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    // Jumps every tween on `target` to its end and ends it.
    int Complete(const Object& target, bool withCallbacks = true);

    bool IsTweening(const Object& target) const;
    int ActiveCount() const;

private:
    TweenHandle Add(std::shared_ptr<Tween> tween, float duration);
    template <class T>
    TweenHandle OnTransform(Transform& t, T (*get)(const Transform&), void (*set)(Transform&, T),
                            T end, float duration, TweenEnd mode);
    // The live top-level tweens matching `match`, taken before any of them is touched.
    std::vector<std::shared_ptr<Tween>> Matching(const std::function<bool(const Tween&)>& match);
    int Finish(const std::vector<std::shared_ptr<Tween>>& tweens, bool complete,
               bool withCallbacks);

    std::vector<std::shared_ptr<Tween>> active_;
    std::vector<std::shared_ptr<Tween>> pending_;  // made since the last Advance began
    std::mt19937 random_;
    bool advancing_ = false;
};

}  // namespace engine
