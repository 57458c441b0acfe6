#pragma once
#include <string>
#include <vector>

namespace game {

class Level;
class UIIngame;

// What is wrong with a page once its level is won: the items on it must be the placed
// records the level keeps for undo, one each, and nothing of a step that is over may be
// left on screen (a sheet to peel or tear, a cutting guide, the cut panel, a pointing
// hand, the seal tool, and with the HUD an open tray, the cut panel, Undo). Each problem
// is one line; none: all is well.
std::vector<std::string> FinishedPageProblems(const Level& level, const UIIngame* hud);

}  // namespace game
