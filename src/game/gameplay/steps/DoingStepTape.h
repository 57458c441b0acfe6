#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene2d/Sprite.h"
#include "game/gameplay/items/Tape.h"
#include "game/gameplay/steps/DoingStep.h"

namespace game {

// Strips of tape: each choice drops a roll of its pattern; the player stretches a strip
// from it by dragging. The next choice, or the end of the step, fixes the strip before.
// Prefab fields: those of DoingStep, itemTape, tapeRollList.
class DoingStepTape : public DoingStep {
public:
    engine::Ref<Tape> itemTape;                // the template, hidden during the intro
    std::vector<engine::Sprite> tapeRollList;  // the roll of each choice, in choice order

    static void Describe(engine::Fields<DoingStepTape>& f) {
        DoingStep::Describe(f);
        f("itemTape", &DoingStepTape::itemTape)("tapeRollList", &DoingStepTape::tapeRollList);
    }

    void Awake() override { stepType = StepType::TAPE; }
    void SelectMultipleItem() override;
    engine::Routine INTRO_Enter() override;
    engine::Routine FINAL_Enter() override;

private:
    // The tape placed last, when the newest placed thing is one.
    Tape* LastTape() const;
};

}  // namespace game
