#pragma once
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

// The game's long-lived state lives in the session of the running world: each room keeps
// its part as a plain struct of its own, made on first use and gone with the world. A
// game started again, or a test's new world, begins from fresh state; nothing carries over.
template <class Part>
Part& Session() {
    return engine::World::Current().State<Part>();
}

// The one live copy of a singleton component in this session.
template <class T>
struct LiveInstance {
    engine::Ref<T> ref;
};

template <class T>
engine::Ref<T>& Live() {
    return Session<LiveInstance<T>>().ref;
}

}  // namespace game
