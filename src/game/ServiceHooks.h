#pragma once

namespace game {

// Fills the game flow's hooks for analytics, attribution, remote tuning and reminders:
// level start and first completion records, the step records of the first five levels,
// the remote fetch after the save loaded, and the reminders at level start and win.
void ConnectServicesToGameFlow();

}  // namespace game
