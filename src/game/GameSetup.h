#pragma once

namespace game {

// Everything the game needs before its first scene loads: its component types, its
// sorting layers, the level addresses, and the wiring between its folders. A lower folder
// only offers a hook (FlowHooks, Level::hooks, Item::hooks, DataManager's); the files next
// to this one fill them in. The hooks and the wiring belong to the running session, so the
// engine is made first; each new world (a test's, a game started again) sets up again.
void SetUpGame();

}  // namespace game
