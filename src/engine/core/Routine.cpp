/*
 * Runs coroutines frame by frame and keeps them from resuming once the object they belong to is
 * destroyed. Resume walks the started routines, finds the innermost awaited one, checks its wait
 * and lets Step run it. Awaiting another routine links the parent and child promises, and the
 * scheduler resumes only the end of that chain. An exception travels up the chain through
 * await_resume until it is caught or reaches the root, where Step logs it.
 */
#include "engine/core/Routine.h"

#include <new>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Sits in front of every routine frame.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) FrameHeader {
    std::weak_ptr<const Object> self;
    const Object* object = nullptr;  // read only while `self` has not expired
};

}  // namespace

// Places the header before the coroutine's memory and returns the address just after it; FreeFrame
// and the lookups step back by one header to find it again. An object without a shared owner is
// recorded as none.
void* routine_detail::AllocateFrame(std::size_t size, const Object* self) {
    auto* header = new (::operator new(sizeof(FrameHeader) + size)) FrameHeader;
    if (self) {
        header->self = self->weak_from_this();
        if (!header->self.expired()) header->object = self;
    }
    return header + 1;
}

void routine_detail::FreeFrame(void* frame) {
    auto* header = static_cast<FrameHeader*>(frame) - 1;
    header->~FrameHeader();
    // Unsized: clang builds without sized deallocation.
    ::operator delete(header);
}

const Object* routine_detail::FrameObject(const void* frame) {
    return (static_cast<const FrameHeader*>(frame) - 1)->object;
}

bool routine_detail::SelfGone(const void* frame) {
    const auto* header = static_cast<const FrameHeader*>(frame) - 1;
    // The order matters: the object may be read only after the weak handle shows it still exists.
    // A frame with no object also reads as gone, so LiveLeaf checks for one first.
    return header->self.expired() || header->object->IsDestroyed();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto parent = h.promise().parent) {
        // The finished child is unlinked so that the chain ends at the parent, which then
        // continues within the same step.
        parent.promise().child = {};
        return parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle awaiting) {
    Handle c = child.h_;
    c.promise().parent = awaiting;
    awaiting.promise().child = c;
    return c;
}

void Routine::Awaiter::await_resume() {
    if (child.h_ && child.h_.promise().error) std::rethrow_exception(child.h_.promise().error);
}

void routine_detail::BeginWait(Routine::Handle h, RoutineWait::Kind kind, double seconds,
                               std::function<bool()> predicate) {
    const TimeState& t = World::Current().time();
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.frame = t.frameCount;
    w.predicate = std::move(predicate);
    // With game time at 10, a wait of 2 seconds ends at 12; kinds without a clock get 0, which
    // Ready doesn't read.
    w.until = kind == RoutineWait::Kind::GameSeconds   ? t.time + seconds
              : kind == RoutineWait::Kind::RealSeconds ? t.realtimeSinceStartup + seconds
                                                       : 0;
}

RoutineState::~RoutineState() {
    // Awaited routines live in awaiters inside their parent's frame, so destroying the root frees
    // the whole chain.
    if (root) root.destroy();
}

Routine::Handle RoutineState::Leaf() const {
    Routine::Handle h = root;
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

Routine::Handle RoutineState::LiveLeaf() const {
    Routine::Handle h = root;
    for (;;) {
        if (!h) return {};
        // The owner's own frames need no check: destroying the owner stops its routines.
        const Object* self = h.promise().self;
        if (self && self != ownerObject && routine_detail::SelfGone(h.address())) return {};
        if (!h.promise().child) return h;
        h = h.promise().child;
    }
}

bool RoutineScheduler::Ready(const RoutineWait& w, Phase phase, const TimeState& t) {
    // Clocks add up floats frame by frame; a hair of slack keeps exact waits exact.
    constexpr double kSlack = 1e-6;
    // Tested before the frame check, so a wait begun in the Main pass can end in the same frame.
    if (w.kind == RoutineWait::Kind::EndOfFrame) return phase == Phase::EndOfFrame;
    // A wait begun in frame 5 is first looked at in frame 6, even for 0 seconds.
    if (phase != Phase::Main || t.frameCount <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return t.time + kSlack >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return t.realtimeSinceStartup + kSlack >= w.until;
        case RoutineWait::Kind::Until:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::EndOfFrame:
            break;
    }
    return false;
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& state, Routine::Handle leaf) {
    state->running = true;
    leaf.resume();
    state->running = false;
    if (!state->root.done() && !state->stopped) return;
    if (state->root.done() && state->root.promise().error) {
        try {
            std::rethrow_exception(state->root.promise().error);
        } catch (const std::exception& e) {
            Log::ErrorF("[Routine] stopped by an error: {}", e.what());
        } catch (...) {
            Log::Error("[Routine] stopped by an unknown error");
        }
    }
    // The owner drops the state, which destroys the coroutine frame.
    if (auto owner = state->owner.lock()) owner->ForgetRoutine(state.get());
}

void RoutineScheduler::Stop(RoutineState& state) {
    state.stopped = true;
    // A running coroutine must not be destroyed, so Step drops the state once resume returns.
    if (state.running) return;
    if (auto owner = state.owner.lock()) owner->ForgetRoutine(&state);
}

void RoutineScheduler::Resume(Phase phase, const TimeState& time) {
    // Indexing up to a fixed count stays valid when a step adds routines and the vector
    // reallocates.
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto state = states_[i].lock();
        if (!state || state->Finished() || state->running) continue;
        Routine::Handle leaf = state->LiveLeaf();
        if (!leaf)
            Stop(*state);
        else if (Ready(leaf.promise().wait, phase, time))
            Step(state, leaf);
    }
    // Done after the loop because erasing inside it would shift the indexes.
    std::erase_if(states_, [](const std::weak_ptr<RoutineState>& w) {
        auto s = w.lock();
        return !s || s->Finished();
    });
}

}  // namespace engine
