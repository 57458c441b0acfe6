#pragma once
#include <vector>

#include "engine/core/Connection.h"

namespace game {

// Joins music, sounds and haptics to the game flow and the items: the music starts after
// the data load and dips at every level start, a win buzzes and rings, a falling tool
// thuds. Safe to call again.
// Its listeners last as long as `wiring` keeps them.
void ConnectAudio(std::vector<engine::Connection>& wiring);

}  // namespace game
