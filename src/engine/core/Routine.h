#pragma once
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double until = 0;        // deadline on the matching clock
    std::int64_t frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
};

namespace routine_detail {
void* AllocateFrame(std::size_t size, const Object* self);
void FreeFrame(void* frame);
// The object the frame was allocated for, or none.
const Object* FrameObject(const void* frame);
// True when the object the frame was allocated for was destroyed.
bool SelfGone(const void* frame);
}  // namespace routine_detail

// A frame-stepped routine: a C++20 coroutine that a component starts and owns.
// Move-only; destroying it destroys the coroutine and any routine it is waiting on.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle parent;  // the routine awaiting this one
        Handle child;   // the routine this one awaits
        std::exception_ptr error;
        // Each frame remembers the object whose member the routine is (or, for a free
        // routine, the object passed first): its code must not run once that object is
        // gone. Coroutine frames are allocated with the call's arguments, `*this` first.
        static void* operator new(std::size_t size) {
            return routine_detail::AllocateFrame(size, nullptr);
        }
        template <class Self, class... Args>
        requires std::derived_from<Self, Object>
        static void* operator new(std::size_t size, const Self& self, const Args&...) {
            return routine_detail::AllocateFrame(size, &self);
        }
        static void operator delete(void* frame) { routine_detail::FreeFrame(frame); }
        // Kept beside the wait, which every frame check reads anyway.
        const Object* self = routine_detail::FrameObject(Handle::from_promise(*this).address());

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !h_ || h_.done(); }
    Handle Release() { return std::exchange(h_, {}); }

    // `co_await other()` runs the other routine to its end, then continues.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct Routine::Awaiter {
    Routine child;
    bool await_ready() const { return child.Done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting);
    void await_resume();
};

inline Routine::Awaiter Routine::operator co_await() && {
    return Awaiter{std::move(*this)};
}

namespace routine_detail {
void BeginWait(Routine::Handle h, RoutineWait::Kind kind, double seconds,
               std::function<bool()> predicate = {});
}

// Resumes in the first frame whose game time is `seconds` past the wait's start.
struct WaitSeconds {
    double seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        routine_detail::BeginWait(h, RoutineWait::Kind::GameSeconds, seconds);
    }
    void await_resume() const {}
};

// As WaitSeconds, on real time: runs on while the time scale is 0.
struct WaitRealtime {
    double seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        routine_detail::BeginWait(h, RoutineWait::Kind::RealSeconds, seconds);
    }
    void await_resume() const {}
};

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        routine_detail::BeginWait(h, RoutineWait::Kind::NextFrame, 0);
    }
    void await_resume() const {}
};

// Resumes after this frame's LateUpdate.
struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        routine_detail::BeginWait(h, RoutineWait::Kind::EndOfFrame, 0);
    }
    void await_resume() const {}
};

// Checks the predicate once a frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        routine_detail::BeginWait(h, RoutineWait::Kind::Until, 0, predicate);
    }
    void await_resume() const {}
};

class Component;

// One started routine, owned by its component.
struct RoutineState {
    Routine::Handle root;
    std::weak_ptr<Component> owner;
    const Object* ownerObject = nullptr;  // the owner's identity, for frame checks
    bool running = false;
    bool stopped = false;
    ~RoutineState();
    Routine::Handle Leaf() const;
    // The innermost awaited routine, or none when the object of any routine along the
    // chain is gone: resuming would run code of a dead object.
    Routine::Handle LiveLeaf() const;
    bool Finished() const { return stopped || !root || root.done(); }
};

// Observer of a started routine, for StopCoroutine; never keeps it alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const {
        auto s = state_.lock();
        return s && !s->Finished();
    }
    explicit operator bool() const { return Running(); }
    const std::weak_ptr<RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
