#include "game/GameSetup.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene2d/SortingLayers.h"
#include "engine/slicing/SliceLineDrawer.h"
#include "game/AudioHooks.h"
#include "game/GameComponents.h"
#include "game/LevelSaveHooks.h"
#include "game/ServiceHooks.h"
#include "game/flow/FlowHooks.h"
#include "game/gameplay/items/ItemIdleAnimation.h"

namespace game {

void SetUpGame() {
    RegisterGameComponents();
    engine::SortingLayers::Configure({"Default", "Gameplay", "UI"});
    engine::AssetStore::Global().LoadAddressTable("data/addresses.json");
    ConnectLevelsToSaveData();
    ConnectAudio();
    ConnectItemIdleAnimation();
    FlowHooks::Get().cutLineDrawing = [](bool on) { engine::SliceLineDrawer::SetDrawing(on); };
    ConnectServicesToGameFlow();
}

}  // namespace game
