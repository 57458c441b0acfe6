/*
 * Times a level between two bus events and turns a win into progress. InitLevel stamps the start
 * and clears isWin; the first WinLevel after it runs Win, which updates the catalogue, saves, then
 * sets off the effects. The handlers are on the bus only while the component is enabled.
 */
#include "game/flow/GameCoreManager.h"

#include "game/data/DataManager.h"
#include "game/flow/EffectManager.h"
#include "game/flow/FlowHooks.h"

namespace game {

void GameCoreManager::OnEnable() {
    BusHandlers().Register(*this);
}

void GameCoreManager::OnDisable() {
    BusHandlers().Remove(*this);
}

const BusHandlerTable<GameCoreManager>& GameCoreManager::BusHandlers() {
    static const BusHandlerTable<GameCoreManager> table{
        {EventID::InitLevel, &GameCoreManager::InitLevelHandler},
        {EventID::WinLevel, &GameCoreManager::WinLevelHandler},
    };
    return table;
}

void GameCoreManager::InitLevelHandler(const EventParam&) {
    startTime = Clock::now();
    isWin = false;
    FlowHooks::Get().remindersUpdate.Invoke();
}

void GameCoreManager::WinLevelHandler(const EventParam&) {
    finishTime = Clock::now();
    if (isWin) return;
    Win();
    isWin = true;
}

void GameCoreManager::Win() {
    DataManager* data = DataManager::Instance();
    auto current = data->CurrentStage();
    if (!current) return;
    auto& hooks = FlowHooks::Get();
    data->needUpdateLevel.push_back(current->index);
    current->saveStep.reset();
    auto next = data->stagesAsset.GetNext(current->index);
    // Must run before next is unlocked below: its lock still being on is what marks a first win.
    if (next && !next->isUnlocked)
        hooks.firstCompletion.Invoke(
            *current, *next,
            std::chrono::duration_cast<std::chrono::seconds>(finishTime - startTime).count());
    current->successCount += 1;
    if (next) {
        next->isUnlocked = true;
        data->CurrentStage(next);
    }
    // The entry now current is queued too: winning entry 4 with 5 as its successor queues both 4
    // and 5.
    if (auto now = data->CurrentStage()) data->needUpdateLevel.push_back(now->index);
    data->Save();
    hooks.winHaptic.Invoke();
    if (auto* effects = EffectManager::instance()) effects->SpawnEfxWin();
    hooks.winSound.Invoke();
    hooks.remindersUpdate.Invoke();
}

}  // namespace game
