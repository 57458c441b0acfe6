#pragma once
#include "app/Options.h"

namespace app {

// Runs the game as `options` ask: picks the window or the headless backend, then loops
// (events, engine step, draw, present) until quit or the frame limit. Gives the
// process's exit code.
int Run(const Options& options);

}  // namespace app
