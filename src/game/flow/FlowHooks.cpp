#include "game/flow/FlowHooks.h"

namespace game {

FlowHooks& FlowHooks::Get() {
    static FlowHooks hooks;
    return hooks;
}

}  // namespace game
