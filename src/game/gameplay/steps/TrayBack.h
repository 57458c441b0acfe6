#pragma once

namespace game {

class DoingStep;

// Whether the tray's return also turns undo on, and in which order.
enum class TrayBackUndo { None, Before, After };

// After a placement the tray comes back 1.1 s later, while `step` is still the current
// one; it is one of the step's waiting calls, so the step's work ending cancels it.
void TrayBackLater(DoingStep& step, TrayBackUndo undo);

}  // namespace game
