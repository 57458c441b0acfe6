#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/kit/StateMachine.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/events/BusHandlerTable.h"
#include "game/events/EventID.h"
#include "game/events/EventParam.h"
#include "game/gameplay/level/LevelHooks.h"
#include "game/gameplay/level/States.h"
#include "game/gameplay/steps/DoingStep.h"
#include "game/gameplay/steps/ItemBookTransform.h"

namespace game {

// The root of one playable page: it takes its steps one at a time through INTRO, IDLE and
// FINAL, keeps the items placed into the book for undo, and runs the win sequence after
// the last step. It hears the HUD's commands on the bus while enabled.
class Level : public engine::Component {
public:
    std::vector<engine::Ref<DoingStep>> stepDatas;
    engine::Ref<engine::Transform> bookOutSide;  // the chosen cover, set when its step ends
    engine::Ref<engine::Transform> bookInside;   // the page; placed items become its children
    float originBookOutsideX = 0;
    float bookOffsetX = 0;
    engine::Ref<engine::SpriteRenderer> fadePlay;
    engine::Ref<engine::Transform> posWinInside;
    engine::Ref<engine::Transform> posWinOutside;
    std::int32_t currentStepIndex = 0;
    engine::Ref<engine::StateMachine<States>> fsm;
    engine::Ref<DoingStep> currentStep;
    std::int32_t multipleIndex = 0;
    std::vector<ItemBookTransform> listTransformItem;
    bool isBack = false;

    static void Describe(engine::Fields<Level>& f) {
        f("stepDatas", &Level::stepDatas)("bookInside", &Level::bookInside)(
            "bookOffsetX", &Level::bookOffsetX)("fadePlay", &Level::fadePlay)(
            "posWinInside", &Level::posWinInside)("posWinOutside", &Level::posWinOutside);
    }

    // The seams of the save data and the analytics, shared by every level of a session.
    static LevelHooks& hooks();

    States state() const;
    // Asks for `state`; without `force` only the transitions of the table are made.
    void SwitchState(States state, bool force = false);
    void UpdateInfoIndex();
    // Records `placed` for undo under the current step (`kind` when there is none). A step
    // replayed after an undo places the same item again: it keeps one entry.
    void RecordPlaced(engine::Transform& placed, Step kind);
    engine::Routine SetupLevel();
    engine::Routine INTRO_Enter();
    engine::Routine IDLE_Enter();
    engine::Routine FINAL_Enter();
    engine::Routine HandleWin();
    engine::Routine DisplaySealStamp();
    int CalculateHeart() const;
    int CalculateLike() const;

    // Restore and store of the step records; both run their hook. The store is of the
    // current step unless another is named.
    void LoadStep();
    void SaveStep();
    void SaveStep(int stepIndex);
    // The HUD calls this once a rewarded video has unlocked `choice`: it is stored at once
    // in the record of the step whose tray offered it, current or not, so leaving before
    // the step is confirmed keeps it.
    void SaveUnlockedChoice(ItemInfo& choice);

    void HideSplashHandler(const EventParam& param);
    void SelectItemDoneHandler(const EventParam& param);
    void SelectMultipleItemDoneHandler(const EventParam& param);
    void NextStepHandler(const EventParam& param);
    void TearSuccessHandler(const EventParam& param);
    void UndoStepHandler(const EventParam& param);
    void SealStampHandler(const EventParam& param);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static const BusHandlerTable<Level>& BusHandlers();

    static bool Allows(States now, States next);
    // True when the book holds an item placed by the step at currentStepIndex.
    bool HasItemOfCurrentStep() const;
    // The index in stepDatas of the step offering `choice`, or -1.
    int StepOfChoice(const ItemInfo& choice) const;
    // True when `choice` is the current step's; a choice of another step is logged.
    bool IsCurrentChoice(const ItemInfo& choice) const;
    // The current step stops being current: its work ends.
    void LeaveCurrentStep();
    void PostNextStepState();
    // Closes the book when undoing the paper colour, then restarts from the first step.
    engine::Routine RestartFromFirstStep(engine::Ref<DoingStep> step, float delay);
};

}  // namespace game
