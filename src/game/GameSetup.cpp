#include "game/GameSetup.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene2d/SortingLayers.h"
#include "engine/slicing/SliceLineDrawer.h"
#include "game/GameComponents.h"
#include "game/audio/AudioHooks.h"
#include "game/engagement/ServiceHooks.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/LevelSaveHooks.h"
#include "game/gameplay/items/ItemIdleAnimation.h"
#include "game/journal/PageKeeper.h"

namespace game {

void SetUpGame() {
    RegisterGameComponents();
    engine::SortingLayers::Configure({"Default", "Gameplay", "UI"});
    engine::AssetStore::Global().LoadAddressTable("data/addresses.json");
    ConnectLevelsToSaveData();
    ConnectLevelsToPageKeeping();
    ConnectAudio();
    ConnectItemIdleAnimation();
    FlowHooks::Get().cutLineDrawing = [](bool on) { engine::SliceLineDrawer::SetDrawing(on); };
    ConnectServicesToGameFlow();
}

}  // namespace game
