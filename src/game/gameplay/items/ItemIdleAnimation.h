#pragma once
#include <vector>

#include "engine/core/Connection.h"

namespace game {

// An item back at its origin rests: its skeleton, if it has one, plays "idle" once.
// Its listeners last as long as `wiring` keeps them.
void ConnectItemIdleAnimation(std::vector<engine::Connection>& wiring);

}  // namespace game
