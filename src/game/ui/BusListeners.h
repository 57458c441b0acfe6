#pragma once
#include <initializer_list>

#include "game/events/EventDispatcherExtension.h"

namespace game {

// One bus handler of a screen: the event and the member that serves it.
template <class T>
struct BusListener {
    EventID id;
    void (T::*handler)(const EventParam&);
};

// Registers every listener of `self` in tier Normal (OnEnable) or removes exactly those
// (OnDisable).
template <class T>
void RegisterAll(T& self, std::initializer_list<BusListener<T>> listeners) {
    for (const auto& l : listeners)
        EventDispatcherExtension::RegisterListener(self, l.id, EventHandler::Of(&self, l.handler));
}
template <class T>
void RemoveAll(T& self, std::initializer_list<BusListener<T>> listeners) {
    for (const auto& l : listeners)
        EventDispatcherExtension::RemoveListener(l.id, EventHandler::Of(&self, l.handler));
}

}  // namespace game
