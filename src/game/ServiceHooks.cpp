/*
 * Translates game events into calls on the analytics, attribution and reminder services, so the
 * game flow raises hooks without naming a service. The listeners capture nothing: each looks up
 * the data or component it needs when its hook fires, and leaves quietly if a required one is
 * absent.
 */
#include "game/ServiceHooks.h"

#include <string>

#include "engine/data/FieldCodec.h"
#include "game/analytics/AppsflyerHelper.h"
#include "game/analytics/FirebaseManager.h"
#include "game/data/DataManager.h"
#include "game/engagement/NotificationManager.h"
#include "game/flow/FlowHooks.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/DoingStep.h"
#include "game/gameplay/steps/StepNames.h"

namespace game {

void ConnectServicesToGameFlow(std::vector<engine::Connection>& wiring) {
    FlowHooks& flow = FlowHooks::Get();
    // Both need their component in the scene; a scene without one plays without them.
    wiring.push_back(DataManager::remoteConfigStart().AddListener([] {
        if (FirebaseManager::Instance()) FirebaseManager::Init(nullptr);
    }));
    wiring.push_back(flow.levelStarted.AddListener([] {
        // Without save data or a current stage there is no level number to report, so no event is
        // logged.
        DataManager* data = DataManager::Existing();
        auto stage = data ? data->CurrentStage() : nullptr;
        if (stage) FirebaseManager::LogEvent(FEATURE_LEVEL_START{std::to_string(stage->level)});
    }));
    wiring.push_back(flow.firstCompletion.AddListener(
        [](const StageData& won, const StageData&, long long secondsPlayed) {
            // Made once and sent to both services, so the two records of a completion carry the
            // same level text. The second stage the hook passes is not used.
            const std::string level = std::to_string(won.level);
            FirebaseManager::LogEvent(FEATURE_LEVEL_COMPLETE{level, std::to_string(secondsPlayed)});
            AppsflyerHelper::Log(AppsflyerHelper::eventId::af_level_achieved, "level", level);
        }));
    wiring.push_back(flow.remindersUpdate.AddListener([] {
        if (NotificationManager::instance()) NotificationManager::SetupLocalPush();
    }));
    wiring.push_back(Level::hooks().stepConfirmed.AddListener([](Level& level) {
        DataManager* data = DataManager::Existing();
        auto stage = data ? data->CurrentStage() : nullptr;
        DoingStep* step = level.currentStep.Get();
        // The record needs the stage, its name and the step; the name is tested before it is
        // dereferenced below, and a confirmation lacking any of the three is dropped.
        if (!stage || !stage->name || !step) return;
        FirebaseManager::LogPlayStep(*stage->name, engine::EnumLabel(step->step));
    }));
}

}  // namespace game
