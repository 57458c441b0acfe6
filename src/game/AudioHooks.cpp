/*
 * Each listener here captures nothing and goes straight to a static manager call, so the only
 * thing that has to be kept alive is the connection pushed into `wiring`. Dropping those
 * connections silences the hooks without touching the managers.
 */
#include "game/AudioHooks.h"

#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrateManager.h"
#include "game/flow/FlowHooks.h"
#include "game/gameplay/items/Item.h"
#include "game/util/TimerManager.h"

namespace game {

void ConnectAudio(std::vector<engine::Connection>& wiring) {
    auto& flow = FlowHooks::Get();
    // On real time, so a full-screen ad at start does not hold the music back.
    wiring.push_back(flow.musicStart.AddListener(
        [] { TimerManager::DelayCall(1, [] { MusicManager::Play(nullptr, 0, true, 0.5f, 0); }); }));
    wiring.push_back(flow.musicResume.AddListener([] { MusicManager::UnPause(2.0f); }));
    wiring.push_back(flow.winHaptic.AddListener([] { VibrateManager::Haptic(); }));
    wiring.push_back(
        flow.winSound.AddListener([] { SoundManager::Play("end_level_bling_bling"); }));
    // Item::hooks() is reached through the class, so this one listener serves whichever item
    // raises the hook; the item passed in is ignored.
    wiring.push_back(Item::hooks().fallSound.AddListener(
        [](Item&) { SoundManager::PlayBattle("item_tren_troi_roi_xuong", false); }));
}

}  // namespace game
