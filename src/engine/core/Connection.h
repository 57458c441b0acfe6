#pragma once
#include <memory>
#include <utility>

namespace engine {

// The liveness every signal listener shares with its connection.
struct SignalSlotState {
    bool live = true;
};

// A listener's place in a Signal. It disconnects when it goes out of scope, so a listener
// lives exactly as long as whoever holds this. Move-only; empty once disconnected.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<SignalSlotState> slot) : slot_(std::move(slot)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : slot_(std::move(other.slot_)) { other.slot_.reset(); }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            slot_ = std::move(other.slot_);
            other.slot_.reset();
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    // The listener is not called again, even later in a call already under way.
    void Disconnect() {
        if (auto slot = slot_.lock()) slot->live = false;
        slot_.reset();
    }
    bool Connected() const {
        auto slot = slot_.lock();
        return slot && slot->live;
    }

private:
    std::weak_ptr<SignalSlotState> slot_;
};

}  // namespace engine
