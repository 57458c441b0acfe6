/*
 * Drops a pooled tape for each choice, gives it that choice's sprites and appends it to the
 * level's listTransformItem. That list is also the step's memory: LastTape looks at its newest
 * entry, so no field here holds the current strip. The strip found there gets DoneTape before the
 * next one is spawned, or in FINAL_Enter when no further choice follows.
 */
#include "game/gameplay/steps/DoingStepTape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gameplay/level/Level.h"
#include "game/util/ObjectPool.h"

namespace game {

namespace {
// Steps are compared by enum value: 9 still counts as a cover step, 10 does not. Reordering Step
// would move this limit.
constexpr Step kLastCoverStep = static_cast<Step>(9);
}  // namespace

Tape* DoingStepTape::LastTape() const {
    Level* level = thisLevel.Get();
    if (!level || level->listTransformItem.empty()) return nullptr;
    engine::Transform* t = level->listTransformItem.back().bookTransform.Get();
    return t ? t->gameObject().GetComponent<Tape>() : nullptr;
}

engine::Routine DoingStepTape::INTRO_Enter() {
    if (itemTape) itemTape->gameObject().SetActive(false);
    co_await DoingStep::INTRO_Enter();
}

void DoingStepTape::SelectMultipleItem() {
    Level* level = thisLevel.Get();
    if (!level || !itemTape || !level->bookInside) {
        engine::Log::Warning("DoingStepTape: a tape needs its level, template and page");
        return;
    }
    // Cover steps tape the cover; with no cover chosen yet the page takes it.
    engine::Transform* parent = level->bookInside.Get();
    if (step <= kLastCoverStep && level->bookOutSide) parent = level->bookOutSide.Get();
    // Must run before the new copy is recorded, or LastTape would return the new strip instead of
    // the one to finish.
    if (Tape* previous = LastTape()) previous->DoneTape();

    engine::GameObject& tpl = itemTape->gameObject();
    ObjectPool::CreatePool(&tpl);
    engine::GameObject* copyObject = ObjectPool::Spawn(&tpl, parent);
    Tape* copy = copyObject ? copyObject->GetComponent<Tape>() : nullptr;
    if (!copy) return;
    // A pooled copy may still carry its last use, so it is reset before it gets its place, and the
    // origin is taken from that new place.
    copy->ResetForSpawn();
    copy->transform().position(itemTape->transform().position());
    copy->NewOriginPos();
    copyObject->SetActive(true);

    const int k = level->multipleIndex;
    ItemInfoList& infos = Infos();
    const bool known = k >= 0 && k < static_cast<int>(infos.size());
    if (!known)
        engine::Log::WarningF("DoingStepTape: no choice {} in '{}'", k, gameObject().name());
    if (copy->spr) {
        if (known) copy->spr->sprite = infos[static_cast<std::size_t>(k)]->spr;
        // Strip and roll share one order: sibling index 5 gives 6 for both.
        copy->spr->sortingOrder = copy->transform().GetSiblingIndex() + 1;
    }
    if (copy->tapeRoll) {
        // A choice beyond this list leaves the roll with the sprite it already has.
        if (k >= 0 && k < static_cast<int>(tapeRollList.size()))
            copy->tapeRoll->sprite = tapeRollList[static_cast<std::size_t>(k)];
        copy->tapeRoll->sortingOrder = copy->transform().GetSiblingIndex() + 1;
    }
    copy->DisplayToolFall(false);
    const Step current = level->currentStep ? level->currentStep->step : step;
    level->listTransformItem.push_back(
        {engine::Ref<engine::Transform>(&copy->transform()), current, level->currentStepIndex});
}

engine::Routine DoingStepTape::FINAL_Enter() {
    if (Tape* last = LastTape()) last->DoneTape();
    co_await engine::WaitSeconds{0};
}

}  // namespace game
