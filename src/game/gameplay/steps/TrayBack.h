#pragma once

namespace game {

class DoingStep;

// After an animated placement the tray comes back, with undo on, 1.1 s later — only while
// `step` is still the current one, so a step left meanwhile does not reopen its tray over
// the next. `undoFirst` posts CanUndo before the tray.
void TrayBackLater(DoingStep& step, bool undoFirst);

}  // namespace game
