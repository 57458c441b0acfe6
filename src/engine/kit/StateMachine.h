#pragma once
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A state machine over an enumeration that runs the entry routine given for each state.
// A change asked for while an entry routine still runs waits until that routine ends;
// the newest waiting request wins, except that a forced one is never replaced by an
// unforced one. States without an entry routine are entered at once.
template <class E>
class StateMachine : public Component {
public:
    using Entry = std::function<Routine()>;

    void SetEntry(E state, Entry entry) { entries_[state] = std::move(entry); }
    E State() const { return state_; }
    // True while an entry routine runs.
    bool Entering() const { return starting_ || entering_.Running(); }
    std::optional<E> Pending() const { return pending_; }

    // `force`: the request is the owner's override (an undo); a routine's own later
    // request must not cancel it while it waits.
    void ChangeState(E next, bool force = false) {
        if (Entering()) {
            if (pending_ && pendingForced_ && !force) return;
            pending_ = next;
            pendingForced_ = force;
            return;
        }
        state_ = next;
        auto it = entries_.find(next);
        if (it == entries_.end() || !it->second) return;
        // The entry may run to its end (and start the next) before StartCoroutine returns.
        const unsigned generation = ++generation_;
        starting_ = true;
        RoutineHandle handle = StartCoroutine(Enter(it->second, generation));
        if (generation_ == generation) {
            starting_ = false;
            entering_ = handle;
        }
    }
    // Puts the machine into a state without running anything (set-up).
    void Reset(E state) {
        StopCoroutine(entering_);
        ++generation_;
        starting_ = false;
        pending_.reset();
        pendingForced_ = false;
        state_ = state;
    }

private:
    Routine Enter(Entry entry, unsigned generation) {
        co_await entry();
        if (generation_ == generation) {
            starting_ = false;
            entering_ = {};
        }
        if (pending_) {
            E next = *pending_;
            const bool force = pendingForced_;
            pending_.reset();
            pendingForced_ = false;
            ChangeState(next, force);
        }
    }

    std::map<E, Entry> entries_;
    E state_{};
    std::optional<E> pending_;
    bool pendingForced_ = false;
    RoutineHandle entering_;
    unsigned generation_ = 0;
    bool starting_ = false;
};

}  // namespace engine
