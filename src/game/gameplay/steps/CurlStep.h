#pragma once
#include "engine/core/Ref.h"
#include "game/events/BusHandlerTable.h"
#include "game/gameplay/steps/CurlBook.h"
#include "game/gameplay/steps/DoingStep.h"
#include "game/gameplay/steps/HandHint.h"

namespace game {

// What the peel and tear steps share: a sheet on a canvas that drops over the dimmed page
// (DisplayToolFall says which), curls that post CurlSuccess, a pointing hand, and the
// result placed when the level has faded its overlay after TearSuccess.
class CurlStep : public DoingStep {
public:
    engine::Ref<engine::Transform> hand;

    template <class O>
    static void Describe(engine::Fields<O>& f) {
        DoingStep::Describe(f);
        f("hand", &CurlStep::hand);
    }

    void OnEnable() override;
    void OnDisable() override;
    // Single choice: the item hides, the sheet drops in and the page dims before the base
    // intro. Multiple: the item is unlocked and hidden.
    engine::Routine INTRO_Enter() override;
    // Multiple: the tray opens. Single: OpenPaper(false), the sheet's gesture starts.
    engine::Routine IDLE_Enter(engine::Ref<engine::SpriteRenderer> fadePlay) override;
    void TearSuccessHandler() override;
    // The sheet goes with its hand and sound, and the page it dimmed clears.
    void EndStepWork() override;

protected:
    // Hides the sheet and switches its curls off; true when one was up.
    virtual bool PutSheetAway() { return false; }
    // Hides the hand; a hint still waiting is dropped.
    void HideHand() {
        handAside_ = false;
        hint_.Cancel(*this, hand.Get());
    }
    // After `seconds`, while this step is current, the hand (its fingertip `offset` from
    // its place) shows the drag that turns the sheet `curl` gives.
    void HintAfter(float seconds, std::function<CurlBook*()> curl, engine::Vec3 offset);

private:
    static const BusHandlerTable<CurlStep>& BusHandlers();
    // The hand stands aside while a finger holds the sheet, and comes back if it falls back.
    void StandAside(bool aside);

    HandHint hint_;
    bool handAside_ = false;
    engine::Connection grabbed_, fellBack_;
};

}  // namespace game
