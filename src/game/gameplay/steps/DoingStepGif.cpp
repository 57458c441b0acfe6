/*
 * Puts an animated picture on the page for a multiple choice. The level's multipleIndex picks a
 * template from listGif, and a pooled copy of it is placed, shifted to fit and dropped. The copy
 * has its position and is active before its reach is measured, and NewOriginPos follows the shift
 * so that it sees the corrected place. The result is kept in itemSpawn and in the level's
 * listTransformItem.
 */
#include "game/gameplay/steps/DoingStepGif.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/level/PageArea.h"
#include "game/gameplay/steps/TrayBack.h"
#include "game/util/ObjectPool.h"

namespace game {
namespace {
// Moves the picture so that all its animation (a tail's swing too) stays on the page.
void KeepAnimationOnPage(Level& level, Item& copy) {
    auto* animation = copy.gameObject().GetComponent<engine::SkeletonAnimation>();
    auto* page = level.bookInside->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!animation || !page) return;
    const engine::UiRect reach = PageArea::AnimatedReach(*animation);
    // A reach without width offers nothing to fit, so the copy stays where its template stands.
    if (reach.width <= 0) return;
    const engine::Vec2 by = PageArea::MoveInside(PageArea::WorldBounds(*page), reach);
    const engine::Vec3 at = copy.transform().position();
    // The shift is in world units and leaves depth alone: a copy at (1, 2) with a shift of (-0.5,
    // 0) goes to (0.5, 2) with its z unchanged.
    copy.transform().position({at.x + by.x, at.y + by.y, at.z});
}
}  // namespace

void DoingStepGif::SelectMultipleItem() {
    Level* level = thisLevel.Get();
    // Without a level k is -1, which fails the range test below and still gives the warning a
    // number to print. The range is tested before listGif is indexed.
    const int k = level ? level->multipleIndex : -1;
    if (!level || !level->bookInside || k < 0 || k >= static_cast<int>(listGif.size()) ||
        !listGif[static_cast<std::size_t>(k)]) {
        engine::Log::WarningF("DoingStepGif: no animated picture for choice {} in '{}'", k,
                              gameObject().name());
        return;
    }
    Item& tpl = *listGif[static_cast<std::size_t>(k)];
    ObjectPool::CreatePool(&tpl.gameObject());
    engine::GameObject* copyObject = ObjectPool::Spawn(&tpl.gameObject(), level->bookInside.Get());
    Item* copy = copyObject ? copyObject->GetComponent<Item>() : nullptr;
    if (!copy) return;
    // Kept inactive until its order and position are set, so it does not show at a wrong place
    // first.
    copyObject->SetActive(false);
    if (auto* skeleton = copyObject->GetComponent<engine::SkeletonAnimation>())
        skeleton->SetSortingOrder(copy->transform().GetSiblingIndex() + 1);
    copy->transform().position(tpl.transform().position());
    copyObject->SetActive(true);
    KeepAnimationOnPage(*level, *copy);
    copy->NewOriginPos();
    itemSpawn = copy;
    StartCoroutine(DisplayToolFall(engine::Ref<Item>(copy)));
    TrayBackLater(*this, TrayBackUndo::Before);
    // The entry names the level's current step, and this step only when the level has none.
    const Step current = level->currentStep ? level->currentStep->step : step;
    level->listTransformItem.push_back(
        {engine::Ref<engine::Transform>(&copy->transform()), current, level->currentStepIndex});
}

}  // namespace game
