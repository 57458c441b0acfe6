/*
 * Gives each choice two objects: a hidden pooled copy of the item that carries the chosen picture,
 * and a shared tool that the player moves and presses. SelectMultipleItem prepares both and parks
 * the copy in itemSpawn. DisplaySealStamp takes the copy out, plays the press and shows the copy
 * where the tool stood, while EndStepWork recycles a copy that is still parked. An empty itemSpawn
 * tells either of them that there is no copy to deal with.
 */
#include "game/gameplay/steps/DoingStepSeals.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/TrayBack.h"
#include "game/util/ObjectPool.h"
#include "game/util/Util.h"

namespace game {
void DoingStepSeals::Awake() {
    stepType = StepType::SEALS;
    // A tool without this component leaves anim empty, which SelectMultipleItem later reports as a
    // missing skin.
    if (itemWithAnimation)
        anim = itemWithAnimation->gameObject().GetComponent<engine::SkeletonAnimation>();
}

engine::Routine DoingStepSeals::INTRO_Enter() {
    if (stepInsertType == StepInsertType::SINGLE) {
        if (item) item->gameObject().SetActive(false);
        HideItem();
        // Awaited, so the base intro starts only once this routine has ended.
        co_await DisplayToolFall(nullptr);
    } else if (item) {
        item->Lock(false);
        item->gameObject().SetActive(false);
    }
    co_await DoingStep::INTRO_Enter();
}

void DoingStepSeals::SelectMultipleItem() {
    Level* level = thisLevel.Get();
    if (!level || !item || !level->bookInside || !itemWithAnimation) {
        engine::Log::Warning("DoingStepSeals: a seal needs its level, seal, page and tool");
        return;
    }
    engine::GameObject& tpl = item->gameObject();
    ObjectPool::CreatePool(&tpl);
    engine::GameObject* copyObject = ObjectPool::Spawn(&tpl, level->bookInside.Get());
    Item* copy = copyObject ? copyObject->GetComponent<Item>() : nullptr;
    // Stored even when the spawn failed: an empty itemSpawn makes a later stamp or step end return
    // early.
    itemSpawn = copy;
    item->gameObject().SetActive(false);
    if (!copy) return;
    // The copy stays hidden until DisplaySealStamp shows it after the press.
    copyObject->SetActive(false);
    const int k = level->multipleIndex;
    ItemInfoList& infos = Infos();
    if (auto* r = copyObject->GetComponent<engine::SpriteRenderer>()) {
        if (k >= 0 && k < static_cast<int>(infos.size()))
            r->sprite = infos[static_cast<std::size_t>(k)]->spr;
        else
            engine::Log::WarningF("DoingStepSeals: no choice {} in '{}'", k, gameObject().name());
        r->sortingOrder = copy->transform().GetSiblingIndex() + 1;
    }
    Item& tool = *itemWithAnimation;
    tool.transform().position(item->transform().position());
    // Taken after the move, so that the tool's origin is the template's place and not where the
    // last stamp left it.
    tool.NewOriginPos();
    tool.gameObject().SetActive(true);
    // Pictures and skins are separate lists, so each has its own range check. With 5 pictures and
    // 4 skins, choice 4 gets its picture, warns about the skin, and the tool still falls.
    if (k >= 0 && k < static_cast<int>(skin.size())) {
        if (!anim || !anim->SetSkin(skin[static_cast<std::size_t>(k)]))
            engine::Log::WarningF("DoingStepSeals: the tool has no skin {}",
                                  skin[static_cast<std::size_t>(k)]);
    } else {
        engine::Log::WarningF("DoingStepSeals: no skin for choice {}", k);
    }
    Util::DisplaySkeletonAnim(animIdle, anim.Get(), false, 1);
    tool.Lock(true);
    StartCoroutine(DisplayToolFall(itemWithAnimation));
}

void DoingStepSeals::EndStepWork() {
    DoingStep::EndStepWork();
    if (!itemSpawn) return;  // nothing chosen, or a stamp under way that ends by itself
    ObjectPool::Recycle(&itemSpawn->gameObject());
    // Emptied so that a second call returns early and does not recycle the same copy twice.
    itemSpawn = {};
    if (itemWithAnimation) {
        itemWithAnimation->Lock(true);
        itemWithAnimation->gameObject().SetActive(false);
    }
}

engine::Routine DoingStepSeals::DisplaySealStamp() {
    Level* level = thisLevel.Get();
    if (item) item->Lock(true);
    Item* tool = itemWithAnimation.Get();
    engine::Ref<Item> seal = std::exchange(itemSpawn, {});  // the stamp owns it from here
    if (!tool || !seal) co_return;
    // The tool stays where the finger lifted it: its own way home would cut the stamp short
    // and move the seal to where the tool started.
    engine::Engine::Current().tweens().Kill(*tool);
    tool->Lock(true);
    // Copied before the wait, because a new choice moves this same tool back to the template's
    // place.
    const engine::Vec3 at = tool->transform().position();
    // What is stamped belongs to this step, whatever the player does meanwhile.
    const Step stamped = level && level->currentStep ? level->currentStep->step : step;
    // The fallback 0 is not recorded, since the push at the end needs a level.
    const std::int32_t stampedIndex = level ? level->currentStepIndex : 0;
    SoundManager::PlayBattle("Stamp_cover_book", false);
    Util::DisplaySkeletonAnim(animAction, anim.Get(), false, 1);
    co_await engine::WaitSeconds{
        Util::GetSkeletonAnimDuration(animAction.animationName, anim.Get())};
    // Tested again because the seal may have gone while the animation played.
    if (seal) {
        seal->transform().position(at);
        seal->gameObject().SetActive(true);
    }
    if (itemWithAnimation) itemWithAnimation->gameObject().SetActive(false);
    TrayBackLater(*this, TrayBackUndo::After);
    if (level && seal)
        level->listTransformItem.push_back(
            {engine::Ref<engine::Transform>(&seal->transform()), stamped, stampedIndex});
}

}  // namespace game
