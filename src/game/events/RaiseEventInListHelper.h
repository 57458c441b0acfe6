#pragma once
#include <vector>

#include "engine/data/Fields.h"
#include "game/events/EventID.h"

namespace game {

// As RaiseEventHelper, choosing one of several events by index; a bad index posts nothing.
class RaiseEventInListHelper : public engine::Component {
public:
    std::vector<EventID> eventList;
    void In_Raise(int index);
    static void Describe(engine::Fields<RaiseEventInListHelper>& f) {
        f("eventList", &RaiseEventInListHelper::eventList);
    }
};

}  // namespace game
