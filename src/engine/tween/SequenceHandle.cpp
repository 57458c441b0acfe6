/*
 * Forwards building calls to a sequence held only weakly, so a call on a handle whose sequence is
 * gone does nothing and still returns the handle for chaining. Accepts is the check Place makes
 * before handing over a tween.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/core/Log.h"

namespace engine {

bool SequenceHandle::Accepts(const Sequence& sequence, const std::shared_ptr<Tween>& tween) {
    if (!tween) return false;  // already ended: nothing to place
    // A sequence placed in itself would own itself and seek itself without end.
    if (tween->nested || tween->Started() || tween.get() == &sequence) {
        Log::Warning("[Tween] a sequence takes only a tween that has not started elsewhere");
        return false;
    }
    return true;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto s = sequence_.lock()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Tween::Callback callback) {
    // The call has no length: on a 2 second timeline it sits at 2, and the next Append starts
    // there too.
    if (auto s = sequence_.lock()) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, Tween::Callback callback) {
    if (auto s = sequence_.lock()) s->InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
