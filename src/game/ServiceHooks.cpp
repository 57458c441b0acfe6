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

void ConnectServicesToGameFlow() {
    FlowHooks& flow = FlowHooks::Get();
    // Both need their component in the scene; a scene without one plays without them.
    DataManager::remoteConfigStart = [] {
        if (FirebaseManager::Instance()) FirebaseManager::Init(nullptr);
    };
    flow.levelStarted = [] {
        DataManager* data = DataManager::Existing();
        auto stage = data ? data->CurrentStage() : nullptr;
        if (stage) FirebaseManager::LogEvent(FEATURE_LEVEL_START{std::to_string(stage->level)});
    };
    flow.firstCompletion = [](const StageData& won, const StageData&, long long secondsPlayed) {
        const std::string level = std::to_string(won.level);
        FirebaseManager::LogEvent(FEATURE_LEVEL_COMPLETE{level, std::to_string(secondsPlayed)});
        AppsflyerHelper::Log(AppsflyerHelper::eventId::af_level_achieved, "level", level);
    };
    flow.remindersUpdate = [] {
        if (NotificationManager::instance()) NotificationManager::SetupLocalPush();
    };
    Level::hooks().stepConfirmed = [](Level& level) {
        DataManager* data = DataManager::Existing();
        auto stage = data ? data->CurrentStage() : nullptr;
        DoingStep* step = level.currentStep.Get();
        if (!stage || !stage->name || !step) return;
        FirebaseManager::LogPlayStep(*stage->name, engine::EnumLabel(step->step));
    };
}

}  // namespace game
