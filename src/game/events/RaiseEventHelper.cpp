/*
 * Posts the event chosen in the scene, with no argument.
 */
#include "game/events/RaiseEventHelper.h"

#include "game/events/EventDispatcherExtension.h"

namespace game {

void RaiseEventHelper::In_Raise() {
    EventDispatcherExtension::PostEvent(*this, eventID);
}

}  // namespace game
