/*
 * Hands out the session's one hook set, made on first use.
 */
#include "game/flow/FlowHooks.h"

#include "game/events/Session.h"

namespace game {

FlowHooks& FlowHooks::Get() {
    return Session<FlowHooks>();
}

}  // namespace game
