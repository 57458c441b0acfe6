#pragma once

namespace game {

// Lets every level restore its saved steps at set-up and store each closed step, through
// the save-data owner.
void ConnectLevelsToSaveData();

}  // namespace game
