#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// Listeners called in the order they were added. A listener lives as long as its
// Connection, or as long as the object it was added for. While a call is under way a
// removed listener is never called again, and one added waits for the next call; a
// listener may call the signal again. Listeners are code, not data: Instantiate does not
// copy them.
template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    // A listener running now may destroy the signal; the rest of that call is skipped.
    ~Signal() { RemoveAllListeners(); }

    // Called until the returned connection is dropped or disconnected.
    Connection AddListener(Fn fn) {
        auto slot = NewSlot(std::move(fn));
        Connection connection{std::weak_ptr<SignalSlotState>(slot)};
        core_->slots.push_back(std::move(slot));
        return connection;
    }
    // Called until `owner` is destroyed, or RemoveListener(owner).
    void AddListener(const Object& owner, Fn fn) {
        auto slot = NewSlot(std::move(fn));
        slot->ownerKey = &owner;
        slot->owner = owner.weak_from_this();
        // An object nobody owns cannot be watched, so calling it could reach a dead one.
        if (slot->owner.expired()) {
            Log::Error("[Signal] a listener's owner is not in the scene; it is never called");
            return;
        }
        core_->slots.push_back(std::move(slot));
    }

    void RemoveListener(Connection& connection) { connection.Disconnect(); }
    // Removes every listener added for `owner`.
    void RemoveListener(const Object& owner) {
        for (auto& slot : core_->slots)
            if (slot->ownerKey == &owner) slot->live = false;
    }
    void RemoveAllListeners() {
        for (auto& slot : core_->slots) slot->live = false;
        Prune(*core_);
    }

    int Count() const {
        return static_cast<int>(std::count_if(core_->slots.begin(), core_->slots.end(),
                                              [](const auto& slot) { return slot->Alive(); }));
    }

    void Invoke(Args... args) const {
        std::shared_ptr<Core> core = core_;  // survives a listener destroying the signal
        Emission emission{*core};
        const std::size_t count = core->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot& slot = *core->slots[i];  // slots stay put until the outermost call ends
            if (!slot.Alive()) {
                slot.live = false;
                continue;
            }
            slot.fn(args...);
        }
    }

private:
    struct Slot : SignalSlotState {
        Fn fn;
        const Object* ownerKey = nullptr;
        std::weak_ptr<const Object> owner;

        bool Alive() const {
            if (!live) return false;
            if (!ownerKey) return true;
            auto o = owner.lock();
            return o && !o->IsDestroyed();
        }
    };
    struct Core {
        std::vector<std::shared_ptr<Slot>> slots;
        int depth = 0;
    };
    // Counts nested calls; the outermost one drops what was removed meanwhile.
    struct Emission {
        Core& core;
        explicit Emission(Core& c) : core(c) { ++core.depth; }
        Emission(const Emission&) = delete;
        Emission& operator=(const Emission&) = delete;
        ~Emission() {
            if (--core.depth == 0) Prune(core);
        }
    };

    std::shared_ptr<Slot> NewSlot(Fn fn) {
        Prune(*core_);
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        return slot;
    }
    // A listener being called must not be freed under itself, so only between calls.
    static void Prune(Core& core) {
        if (core.depth > 0) return;
        std::erase_if(core.slots, [](const auto& slot) { return !slot->Alive(); });
    }

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
