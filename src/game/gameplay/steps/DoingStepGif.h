#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/steps/DoingStep.h"

namespace game {

// Animated pictures: each choice drops a copy of its own animated template onto the page.
// Prefab fields: those of DoingStep, listGif.
class DoingStepGif : public DoingStep {
public:
    std::vector<engine::Ref<Item>> listGif;  // one template per choice, in choice order

    static void Describe(engine::Fields<DoingStepGif>& f) {
        DoingStep::Describe(f);
        f("listGif", &DoingStepGif::listGif);
    }

    void Awake() override { stepType = StepType::GIF; }
    void SelectMultipleItem() override;
};

}  // namespace game
