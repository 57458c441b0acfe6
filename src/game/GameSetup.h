#pragma once

namespace game {

// Everything the game needs before its first scene loads: its component types, its
// sorting layers, the level addresses, and the save hooks of the levels. Safe to call
// again (a test world does, once per test).
void SetUpGame();

}  // namespace game
