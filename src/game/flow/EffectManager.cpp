#include "game/flow/EffectManager.h"

namespace game {

void EffectManager::SpawnEfxWin() {
    if (auto* efx = efxWin.Get()) efx->SetActive(true);
}

}  // namespace game
