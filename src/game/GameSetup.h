#pragma once

namespace game {

// Everything the game needs before its first scene loads: its component types, its
// sorting layers, the level addresses, and the wiring between its folders. A lower folder
// only offers a hook (FlowHooks, Level::hooks, Item::hooks, DataManager's); the files next
// to this one fill them in. Safe to call again (a test world does, once per test).
void SetUpGame();

}  // namespace game
