/*
 * Turns a state into its listed name, or its number as text when none matches.
 */
#include "game/gameplay/level/States.h"

#include <string>

namespace game {

std::string StatesName(States state) {
    for (auto& [name, value] : engine::EnumNames<States>::values)
        if (value == state) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace game
