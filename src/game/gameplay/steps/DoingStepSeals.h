#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationRef.h"
#include "game/gameplay/steps/DoingStep.h"

namespace game {

// Seals: each choice drops a stamp tool in its design; the player moves it and lifts the
// finger to stamp. The tool presses with a thud, goes, and the seal stays where it was.
// Prefab fields: those of DoingStep, itemWithAnimation, animAction, animIdle, skin.
class DoingStepSeals : public DoingStep {
public:
    engine::Ref<Item> itemWithAnimation;  // the stamp tool, a seal item
    engine::SkeletonAnimationRef animAction;
    engine::SkeletonAnimationRef animIdle;
    std::vector<std::string> skin;  // the tool's skin for each choice
    engine::Ref<engine::SkeletonAnimation> anim;

    static void Describe(engine::Fields<DoingStepSeals>& f) {
        DoingStep::Describe(f);
        f("itemWithAnimation", &DoingStepSeals::itemWithAnimation)(
            "animAction", &DoingStepSeals::animAction)("animIdle", &DoingStepSeals::animIdle)(
            "skin", &DoingStepSeals::skin);
    }

    void Awake() override;
    void SelectMultipleItem() override;
    engine::Routine INTRO_Enter() override;
    engine::Routine DisplaySealStamp() override;
    // A tool not yet pressed goes, and so does the seal copy waiting for it.
    void EndStepWork() override;
};

}  // namespace game
