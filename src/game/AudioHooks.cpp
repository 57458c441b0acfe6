#include "game/AudioHooks.h"

#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrateManager.h"
#include "game/flow/FlowHooks.h"
#include "game/gameplay/items/Item.h"
#include "game/util/TimerManager.h"

namespace game {

void ConnectAudio() {
    auto& flow = FlowHooks::Get();
    // On real time, so a full-screen ad at start does not hold the music back.
    flow.musicStart = [] {
        TimerManager::DelayCall(1, [] { MusicManager::Play(nullptr, 0, true, 0.5f, 0); });
    };
    flow.musicResume = [] { MusicManager::UnPause(2.0f); };
    flow.winHaptic = [] { VibrateManager::Haptic(); };
    flow.winSound = [] { SoundManager::Play("end_level_bling_bling"); };
    Item::hooks().fallSound = [](Item&) {
        SoundManager::PlayBattle("item_tren_troi_roi_xuong", false);
    };
}

}  // namespace game
