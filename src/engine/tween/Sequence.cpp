#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/CallTween.h"

namespace engine {

void Sequence::Insert(double at, std::shared_ptr<Tween> child) {
    if (!child) return;
    if (child->loops < 0) {
        Log::Warning("[Tween] an endless loop inside a sequence plays once");
        child->loops = 1;
    }
    at = std::max(at, 0.0);
    child->nested = true;
    lastStart_ = at;
    duration = std::max(duration, static_cast<float>(at + child->Span()));
    items_.push_back({at, std::move(child)});
}

void Sequence::AppendInterval(float seconds) {
    duration += std::max(seconds, 0.f);
}

void Sequence::InsertCallback(double at, Callback callback) {
    auto call = std::make_shared<CallTween>();
    call->onComplete = std::move(callback);
    Insert(at, std::move(call));
}

void Sequence::Apply(float eased, int loop) {
    double time = static_cast<double>(eased) * duration;
    if (loop != loop_ && loopType != LoopType::Yoyo) {
        // Finish the loop that ended, then play the timeline from its start again.
        Seek(duration);
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) it->tween->Rewind();
        at_ = 0;
    }
    loop_ = loop;
    Seek(time);
}

void Sequence::Seek(double time) {
    bool backwards = time < at_;
    at_ = time;
    auto visit = [&](Item& item) {
        Tween& t = *item.tween;  // stays put even if items_ grows meanwhile
        if (t.Killed()) return;
        double local = time - item.start;
        // Untouched children ahead of the playhead stay untouched.
        if (local < 0 && t.Position() <= 0) return;
        local = std::clamp(local, 0.0, t.Span());
        if (local == t.Position()) return;
        t.Goto(local, CallbacksOn());
    };
    // Going back, the earliest child writes last, so shared properties end as it left them.
    // Indexes, not iterators: a child's callback may add to this sequence.
    if (backwards)
        for (std::size_t i = items_.size(); i-- > 0;) visit(items_[i]);
    else
        for (std::size_t i = 0; i < items_.size(); ++i) visit(items_[i]);
}

}  // namespace engine
