#pragma once
#include <initializer_list>
#include <vector>

#include "game/events/EventDispatcherExtension.h"

namespace game {

// A component's bus handlers as one table of event id -> member: registered when the
// component is enabled, removed when it is disabled, so the two never drift apart.
template <class T>
class BusHandlerTable {
public:
    using Handler = void (T::*)(const EventParam&);
    struct Entry {
        EventID id;
        Handler handler;
    };

    BusHandlerTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    // For OnEnable.
    void Register(T& owner) const {
        for (const Entry& e : entries_)
            EventDispatcherExtension::RegisterListener(owner, e.id,
                                                       EventHandler::Of(&owner, e.handler));
    }
    // For OnDisable.
    void Remove(T& owner) const {
        for (const Entry& e : entries_)
            EventDispatcherExtension::RemoveListener(e.id, EventHandler::Of(&owner, e.handler));
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
