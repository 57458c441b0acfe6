#pragma once
#include <vector>

#include "engine/core/Connection.h"

namespace game {

// Fills the game flow's hooks for analytics, attribution, remote tuning and reminders:
// level start and first completion records, the step records of the first five levels,
// the remote fetch after the save loaded, and the reminders at level start and win.
// Its listeners last as long as `wiring` keeps them.
void ConnectServicesToGameFlow(std::vector<engine::Connection>& wiring);

}  // namespace game
