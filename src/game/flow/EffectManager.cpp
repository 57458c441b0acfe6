#include "game/flow/EffectManager.h"

namespace game {

void EffectManager::SpawnEfxWin() {
    if (auto* efx = efxWin.Get()) {
        // Off first, so a win after an earlier one starts the effect again.
        efx->SetActive(false);
        efx->SetActive(true);
    }
}

}  // namespace game
