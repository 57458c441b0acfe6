#pragma once
#include "engine/data/Fields.h"
#include "game/events/EventID.h"

namespace game {

// Lets a control or animation set up in a scene post an event without code.
class RaiseEventHelper : public engine::Component {
public:
    EventID eventID = EventID::None;
    void In_Raise();
    static void Describe(engine::Fields<RaiseEventHelper>& f) {
        f("eventID", &RaiseEventHelper::eventID);
    }
};

}  // namespace game
