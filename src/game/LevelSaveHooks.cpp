/*
 * Bridges levels and the save data in both directions, so that neither has to know the other. Both
 * listeners look the DataManager up at the moment the hook fires, and do nothing when there is
 * none, so a level can run without save data.
 */
#include "game/LevelSaveHooks.h"

#include "game/data/DataManager.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/DoingStep.h"
#include "game/gameplay/steps/ItemInfo.h"

namespace game {

void ConnectLevelsToSaveData(std::vector<engine::Connection>& wiring) {
    auto& hooks = Level::hooks();
    wiring.push_back(hooks.loadStep.AddListener([](Level& level) {
        DataManager* data = DataManager::Existing();
        if (!data) return;
        std::vector<Step> kinds;
        // An empty slot still adds an entry, NONE, so that position i in `kinds` stays position i
        // in `stepDatas`; the callback below relies on that match.
        for (auto& s : level.stepDatas) kinds.push_back(s ? s->step : Step::NONE);
        data->LoadStep(kinds, [&level](std::size_t i, const std::vector<ItemInfoSave>& saved) {
            if (DoingStep* step = level.stepDatas[i].Get())
                DataManager::CopyData(step->Infos(), saved);
        });
    }));
    wiring.push_back(hooks.saveStep.AddListener([](Level& level, int stepIndex) {
        DataManager* data = DataManager::Existing();
        // With 5 steps, indices 0 to 4 pass. The sign is tested before the cast to size_t, where
        // -1 would become a huge index.
        if (!data || stepIndex < 0 || stepIndex >= static_cast<int>(level.stepDatas.size())) return;
        DoingStep* step = level.stepDatas[static_cast<std::size_t>(stepIndex)].Get();
        if (!step) return;
        std::vector<ItemInfoSave> infos;
        // Empty infos are left out, so 4 infos with one empty give 3 records; each record carries
        // its own `index`.
        for (auto& info : step->Infos())
            if (info) infos.push_back({info->name, info->isFree, info->index});
        data->SaveStep(stepIndex, step->step, std::move(infos));
    }));
}

}  // namespace game
