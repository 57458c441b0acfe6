#pragma once
#include "game/journal/PageInProgress.h"

namespace game {

class Level;

// What `level` shows now, as kept for resuming: the step reached and every placed item.
PageInProgress TakePage(const Level& level);
// Rebuilds `page` on `level` just set up (before its first intro): places every item as it
// was and goes on from the kept step. Gives the number of items placed; items whose
// template is gone are left out with one line each.
int RebuildPage(Level& level, const PageInProgress& page);

}  // namespace game
