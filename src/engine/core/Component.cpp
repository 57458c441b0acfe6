/*
 * Drives a component's life: it turns changes of state into hook calls and owns the list of its
 * coroutines. The Run methods keep flags that make repeated calls harmless, so GameObject may call
 * them whenever activity changes. Awake comes before the first enable, and a disable is delivered
 * only after an enable.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awakened_ && owner_ && owner_->activeInHierarchy();
}

void Component::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // While the object is inactive or not yet awake only the flag changes; GameObject reads it
    // when the object becomes active.
    if (!awakened_ || !owner_ || !owner_->activeInHierarchy()) return;
    if (on)
        RunEnable();
    else
        RunDisable();
}

void Component::RunAwake() {
    if (awakened_ || destroyed_) return;
    // Set before the hook runs, so a change of activity from inside Awake does not call Awake
    // again.
    awakened_ = true;
    if (owner_->scene_) owner_->scene_->Register(*this);
    Awake();
}

void Component::RunEnable() {
    if (enableDelivered_ || destroyed_ || !enabled_) return;
    enableDelivered_ = true;
    OnEnable();
}

void Component::RunDisable() {
    if (!enableDelivered_) return;
    enableDelivered_ = false;
    OnDisable();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    StopAllCoroutines();
    // A component that never woke gets no OnDestroy, as it had no Awake to undo.
    if (awakened_) OnDestroy();
    destroyed_ = true;
    // OnDestroy can still start a coroutine, because the destroyed flag is set after it; this
    // clears such late ones.
    routines_.clear();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (routine.Done() || destroyed_ || !owner_ || !owner_->activeInHierarchy()) return {};
    auto state = std::make_shared<RoutineState>();
    state->root = routine.Release();
    state->owner = std::static_pointer_cast<Component>(shared_from_this());
    state->ownerObject = this;
    // Listed before the first step, so a StopAllCoroutines call made inside that step reaches this
    // routine too.
    routines_.push_back(state);
    World::Current().routines().Add(state);
    RoutineScheduler::Step(state, state->Leaf());
    return RoutineHandle(state);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    // The routine may belong to another component: it is dropped where it is owned.
    if (auto state = handle.State().lock()) RoutineScheduler::Stop(*state);
}

void Component::StopAllCoroutines() {
    // Drop all at once; a routine stopping itself mid-step is freed when its step returns.
    auto doomed = std::move(routines_);
    routines_.clear();
    for (auto& s : doomed) s->stopped = true;
}

int Component::RunningRoutineCount() const {
    // Finished routines may still be in the list, so its size would count too many.
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->Finished(); }));
}

void Component::ForgetRoutine(const RoutineState* state) {
    std::erase_if(routines_, [state](const auto& s) { return s.get() == state; });
}

}  // namespace engine
