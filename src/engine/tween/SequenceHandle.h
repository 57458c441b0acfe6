#pragma once
#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Builds and controls a sequence. A tween placed in it must not have started yet, and
// takes its delay and loops along as they are when placed; from then on the sequence
// plays it.
class SequenceHandle : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<Sequence> sequence)
        : TweenControls(std::weak_ptr<Tween>(sequence.lock())), sequence_(std::move(sequence)) {}

    template <class H>
    SequenceHandle& Append(const TweenControls<H>& tween) {
        return Place(tween.Live(), [](Sequence& s, auto t) { s.Append(std::move(t)); });
    }
    template <class H>
    SequenceHandle& Join(const TweenControls<H>& tween) {
        return Place(tween.Live(), [](Sequence& s, auto t) { s.Join(std::move(t)); });
    }
    template <class H>
    SequenceHandle& Insert(float at, const TweenControls<H>& tween) {
        return Place(tween.Live(), [at](Sequence& s, auto t) { s.Insert(at, std::move(t)); });
    }
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(Tween::Callback callback);
    SequenceHandle& InsertCallback(float at, Tween::Callback callback);

private:
    template <class F>
    SequenceHandle& Place(std::shared_ptr<Tween> tween, F&& place) {
        auto s = sequence_.lock();
        if (s && !s->Killed() && Accepts(*s, tween)) place(*s, std::move(tween));
        return *this;
    }
    static bool Accepts(const Sequence& sequence, const std::shared_ptr<Tween>& tween);

    std::weak_ptr<Sequence> sequence_;
};

}  // namespace engine
