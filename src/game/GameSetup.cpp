#include "game/GameSetup.h"

#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/scene2d/SortingLayers.h"
#include "engine/slicing/SliceLineDrawer.h"
#include "game/AudioHooks.h"
#include "game/GameComponents.h"
#include "game/LevelSaveHooks.h"
#include "game/ServiceHooks.h"
#include "game/events/Session.h"
#include "game/flow/FlowHooks.h"
#include "game/gameplay/items/ItemIdleAnimation.h"
#include "game/journal/PageKeeper.h"

namespace game {
namespace {

// The connections between the folders, kept for the session.
struct Wiring {
    std::vector<engine::Connection> connections;
};

}  // namespace

void SetUpGame() {
    RegisterGameComponents();
    engine::SortingLayers::Configure({"Default", "Gameplay", "UI"});
    engine::AssetStore::Global().LoadAddressTable("data/addresses.json");
    // The wiring lasts as long as the session; setting up again replaces it.
    std::vector<engine::Connection>& wiring = Session<Wiring>().connections;
    wiring.clear();
    ConnectLevelsToSaveData(wiring);
    ConnectLevelsToPageKeeping(wiring);
    ConnectAudio(wiring);
    ConnectItemIdleAnimation(wiring);
    wiring.push_back(FlowHooks::Get().cutLineDrawing.AddListener(
        [](bool on) { engine::SliceLineDrawer::SetDrawing(on); }));
    ConnectServicesToGameFlow(wiring);
}

}  // namespace game
