/*
 * Creates tweens, steps them once per Advance and ends them on request. The factory methods build
 * a tween, queue it in pending_ and hand back a weak handle, so the lists rather than the caller
 * keep it alive. Advance moves the queue into active_, steps the top-level tweens that are neither
 * killed nor paused, then drops the ended ones. Kill and Complete first collect their matches from
 * both lists and only then end them, so callbacks that add tweens cannot disturb the search.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/CallTween.h"
#include "engine/tween/TransformTween.h"

namespace engine {

TweenManager::TweenManager() : random_(0x7ee7u) {}

TweenManager::~TweenManager() {
    // Killing, not just dropping, matters when someone still holds a shared pointer from Live():
    // that tween then reads as ended.
    Clear();
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween, float duration) {
    tween->duration = std::max(duration, 0.f);
    // Taken before the move below, which leaves `tween` null.
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    pending_.push_back(std::move(tween));
    return handle;
}

// The calls name T because it cannot be deduced from lambdas; those capture nothing, so they
// convert to the plain function pointers taken here.
template <class T>
TweenHandle TweenManager::OnTransform(Transform& t, T (*get)(const Transform&),
                                      void (*set)(Transform&, T), T end, float duration,
                                      TweenEnd mode) {
    return Add(std::make_shared<TransformTween<T>>(t, get, set, end, mode), duration);
}

TweenHandle TweenManager::Move(Transform& t, Vec3 to, float duration) {
    return OnTransform<Vec3>(
        t, [](const Transform& x) { return x.position(); },
        [](Transform& x, Vec3 v) { x.position(v); }, to, duration, TweenEnd::Absolute);
}

TweenHandle TweenManager::LocalMove(Transform& t, Vec3 to, float duration) {
    return OnTransform<Vec3>(
        t, [](const Transform& x) { return x.localPosition(); },
        [](Transform& x, Vec3 v) { x.localPosition(v); }, to, duration, TweenEnd::Absolute);
}

namespace {
// One axis of the local position, the other two left as they stand each frame.
template <float Vec3::*Axis>
float GetAxis(const Transform& x) {
    return x.localPosition().*Axis;
}
// The position is read afresh on each write, so tweens on different axes of one transform can run
// together: writing y = 5 to (1, 2, 3) gives (1, 5, 3).
template <float Vec3::*Axis>
void SetAxis(Transform& x, float v) {
    Vec3 p = x.localPosition();
    p.*Axis = v;
    x.localPosition(p);
}
}  // namespace

TweenHandle TweenManager::LocalMoveX(Transform& t, float to, float duration) {
    return OnTransform<float>(t, GetAxis<&Vec3::x>, SetAxis<&Vec3::x>, to, duration,
                              TweenEnd::Absolute);
}

TweenHandle TweenManager::LocalMoveY(Transform& t, float to, float duration) {
    return OnTransform<float>(t, GetAxis<&Vec3::y>, SetAxis<&Vec3::y>, to, duration,
                              TweenEnd::Absolute);
}

TweenHandle TweenManager::LocalMoveZ(Transform& t, float to, float duration) {
    return OnTransform<float>(t, GetAxis<&Vec3::z>, SetAxis<&Vec3::z>, to, duration,
                              TweenEnd::Absolute);
}

TweenHandle TweenManager::Scale(Transform& t, Vec3 to, float duration) {
    return OnTransform<Vec3>(
        t, [](const Transform& x) { return x.localScale(); },
        [](Transform& x, Vec3 v) { x.localScale(v); }, to, duration, TweenEnd::Absolute);
}

TweenHandle TweenManager::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vec3{to, to, to}, duration);
}

// Angles mode turns from 350 to 10 as +20, ending at 370, rather than back through 340 degrees.
TweenHandle TweenManager::Rotate(Transform& t, Vec3 to, float duration) {
    return OnTransform<Vec3>(
        t, [](const Transform& x) { return x.eulerAngles(); },
        [](Transform& x, Vec3 v) { x.eulerAngles(v); }, to, duration, TweenEnd::Angles);
}

TweenHandle TweenManager::LocalRotate(Transform& t, Vec3 to, float duration) {
    return OnTransform<Vec3>(
        t, [](const Transform& x) { return x.localEulerAngles(); },
        [](Transform& x, Vec3 v) { x.localEulerAngles(v); }, to, duration, TweenEnd::Angles);
}

// Relative mode adds `by` without wrapping: from 30, a `by` of 720 ends at 750, two full turns,
// where Angles mode aimed at 750 would not turn at all.
TweenHandle TweenManager::LocalRotateBy(Transform& t, Vec3 by, float duration) {
    return OnTransform<Vec3>(
        t, [](const Transform& x) { return x.localEulerAngles(); },
        [](Transform& x, Vec3 v) { x.localEulerAngles(v); }, by, duration, TweenEnd::Relative);
}

TweenHandle TweenManager::ShakePosition(Transform& t, float duration,
                                        const ShakeSettings& settings) {
    return Add(std::make_shared<ShakeTween>(t, duration, settings, random_), duration);
}

// A zero-length tween whose wait is its delay and whose action is its onComplete. Setting
// OnComplete on the returned handle therefore replaces `call`, and SetDelay changes the wait.
TweenHandle TweenManager::DelayedCall(float seconds, Tween::Callback call, bool unscaled) {
    auto tween = std::make_shared<CallTween>();
    tween->delay = std::max(seconds, 0.f);
    tween->unscaled = unscaled;
    tween->onComplete = std::move(call);
    return Add(std::move(tween), 0);
}

SequenceHandle TweenManager::Sequence() {
    auto sequence = std::make_shared<engine::Sequence>();
    SequenceHandle handle{std::weak_ptr<engine::Sequence>(sequence)};
    pending_.push_back(std::move(sequence));
    return handle;
}

void TweenManager::Advance(const TimeState& time) {
    active_.insert(active_.end(), std::make_move_iterator(pending_.begin()),
                   std::make_move_iterator(pending_.end()));
    pending_.clear();
    advancing_ = true;
    // By index: callbacks add only to pending_, so active_ keeps its size and order here.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Tween& t = *active_[i];
        // Checked at each tween's turn, since a callback earlier in this pass may have killed or
        // paused it.
        if (t.Killed() || t.nested || t.paused) continue;
        float dt = t.unscaled ? time.unscaledDeltaTime : time.deltaTime;
        // A scaled tween holds still while the time scale is 0; its delay does not run down
        // either.
        if (dt <= 0) continue;
        // A position below zero counts as 0, so a step of 0.02 from there goes to 0.02.
        double from = std::max(t.Position(), 0.0);
        if (t.Goto(from + dt)) t.Kill();
    }
    advancing_ = false;
    // Removal waits until here because erasing during the loop would shift the indices.
    std::erase_if(active_, [](const auto& t) { return t->Killed() || t->nested; });
}

void TweenManager::Clear() {
    for (auto& t : active_) t->Kill();
    for (auto& t : pending_) t->Kill();
    // A callback may call this while the loop still holds a reference into active_. Killed entries
    // in pending_ are moved over by the next Advance, skipped and erased.
    if (advancing_) return;  // Advance drops them when its pass ends
    active_.clear();
    pending_.clear();
}

// Gives shared pointers, so each match outlives the callbacks that ending another one may run.
std::vector<std::shared_ptr<Tween>> TweenManager::Matching(
    const std::function<bool(const Tween&)>& match) {
    std::vector<std::shared_ptr<Tween>> out;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (!t->Killed() && !t->nested && t->TargetAlive() && match(*t)) out.push_back(t);
    return out;
}

int TweenManager::Finish(const std::vector<std::shared_ptr<Tween>>& tweens, bool complete,
                         bool withCallbacks) {
    for (auto& t : tweens) complete ? t->Complete(withCallbacks) : t->Kill();
    // Counts the matches collected, even if a callback of one has meanwhile ended another.
    return static_cast<int>(tweens.size());
}

int TweenManager::Kill(const Object& target, bool complete) {
    const void* key = &target;
    return Finish(Matching([key](const Tween& t) { return t.TargetKey() == key; }), complete, true);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    if (id.empty()) return 0;  // no id is not an id every tween shares
    return Finish(Matching([id](const Tween& t) { return t.id == id; }), complete, true);
}

int TweenManager::Complete(const Object& target, bool withCallbacks) {
    const void* key = &target;
    return Finish(Matching([key](const Tween& t) { return t.TargetKey() == key; }), true,
                  withCallbacks);
}

bool TweenManager::IsTweening(const Object& target) const {
    const void* key = &target;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            // A dead target's address may already belong to a new object.
            if (!t->Killed() && !t->nested && t->TargetKey() == key && t->TargetAlive())
                return true;
    return false;
}

// Paused tweens and those still waiting in pending_ count too.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (!t->Killed() && !t->nested) ++n;
    return n;
}

}  // namespace engine
