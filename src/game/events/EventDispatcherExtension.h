#pragma once
#include "game/events/EventDispatcher.h"

namespace game {

// What any component calls on itself to reach the bus. The component only names the
// caller; it is not stored.
namespace EventDispatcherExtension {

inline void RegisterListener(const engine::Component& /*listener*/, EventID eventID,
                             EventHandler callback, EventType eventType = EventType::Normal) {
    EventDispatcher::Instance()->RegisterListener(eventID, std::move(callback), eventType);
}

inline void PostEvent(const engine::Component& /*sender*/, EventID eventID,
                      const EventParam& param = {}) {
    EventDispatcher::Instance()->PostEvent(eventID, param);
}

// The counterpart of RegisterListener for OnDisable: skipped when no bus is alive.
inline void RemoveListener(EventID eventID, const EventHandler& callback) {
    if (auto* bus = EventDispatcher::Existing()) bus->RemoveListener(eventID, callback);
}

}  // namespace EventDispatcherExtension
}  // namespace game
