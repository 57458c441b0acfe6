#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/data/Step.h"
#include "game/events/EventParam.h"
#include "game/gameplay/items/Item.h"
#include "game/gameplay/steps/ItemInfo.h"
#include "game/gameplay/steps/StepInsertType.h"
#include "game/gameplay/steps/StepNames.h"
#include "game/gameplay/steps/StepType.h"

namespace game {

class Level;

// One step of a level: the plain choose-and-place step, and the base of the interactive
// kinds, which override the virtual operations below (declared in their fixed order).
// The level drives it: SetLevel, then INTRO_Enter, IDLE_Enter and FINAL_Enter run to
// their ends one after the other; choices arrive through the level.
class DoingStep : public engine::Component {
public:
    Step step = Step::BOOK_COVER;
    StepType stepType = StepType::SELECT;  // derived kinds set theirs in Awake
    StepInsertType stepInsertType = StepInsertType::SINGLE;
    // SINGLE: the item that shows the choice and ends up in the book.
    // MULTIPLE: the template copied for every choice; hidden during the intro.
    engine::Ref<Item> item;
    std::shared_ptr<ItemInfoList> itemInfos = std::make_shared<ItemInfoList>();
    bool isCurrent = false;
    engine::Ref<Level> thisLevel;

    template <class O>
    static void Describe(engine::Fields<O>& f) {
        f("step", &DoingStep::step)("stepInsertType", &DoingStep::stepInsertType)(
            "item", &DoingStep::item)("itemInfos", &DoingStep::itemInfos);
    }

    // The choices, never absent; empty entries a template may hold are dropped.
    ItemInfoList& Infos();

    // Derived kinds hook their own listeners here.
    void OnEnable() override {}
    void OnDisable() override {}
    // Makes the item's object active.
    virtual void HideItem();
    // The falling entrance of `otherItem`, or of `item` when none is given.
    virtual engine::Routine DisplayToolFall(engine::Ref<Item> otherItem);
    // Places a copy of `item` for the level's current multiple choice.
    virtual void SelectMultipleItem();
    virtual engine::Routine INTRO_Enter();
    virtual engine::Routine IDLE_Enter(engine::Ref<engine::SpriteRenderer> fadePlay);
    virtual engine::Routine FINAL_Enter();
    virtual void CurlSuccessHandler(const EventParam& /*obj*/) {}
    virtual void OpenPaper(bool /*isReset*/) {}
    virtual void TearSuccessHandler() {}
    virtual void GetPaperPiece(int /*index*/) {}
    virtual engine::Routine DisplaySealStamp();

    // Ends what this step's turn left running: its waiting calls, the routines it started
    // and, in the gesture kinds, its tools on screen. The level calls it when the step
    // stops being current and on every undo, so nothing of a turn outlives it.
    virtual void EndStepWork();
    // Runs `call` after `seconds` of game time, unless the step's work ends first.
    void Later(float seconds, std::function<void()> call);

    void SetLevel(Level& level);
    void Lock(bool isLock);
    // Closes the book opened by the paper-colour step.
    engine::Routine ReverseColorPaper();

protected:
    engine::Ref<Item> itemSpawn;  // the copy most recently placed by a derived step

    bool IsSingleSelect() const {
        return stepInsertType == StepInsertType::SINGLE && stepType == StepType::SELECT;
    }
};

}  // namespace game
