#pragma once

namespace game {

// Joins music, sounds and haptics to the game flow and the items: the music starts after
// the data load and dips at every level start, a win buzzes and rings, a falling tool
// thuds. Safe to call again.
void ConnectAudio();

}  // namespace game
