/*
 * Posts the list entry an index picks, with no argument.
 */
#include "game/events/RaiseEventInListHelper.h"

#include "game/events/EventDispatcherExtension.h"

namespace game {

void RaiseEventInListHelper::In_Raise(int index) {
    // With three events, -1 and 3 return here.
    if (index < 0 || index >= static_cast<int>(eventList.size())) return;
    EventDispatcherExtension::PostEvent(*this, eventList[static_cast<std::size_t>(index)]);
}

}  // namespace game
