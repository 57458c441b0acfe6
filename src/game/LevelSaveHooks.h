#pragma once
#include <vector>

#include "engine/core/Connection.h"

namespace game {

// Lets every level restore its saved steps at set-up and store each closed step, through
// the save-data owner.
// Its listeners last as long as `wiring` keeps them.
void ConnectLevelsToSaveData(std::vector<engine::Connection>& wiring);

}  // namespace game
