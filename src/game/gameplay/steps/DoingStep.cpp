/*
 * Plays the plain step's turn: INTRO_Enter brings in the item or opens the cover, IDLE_Enter posts
 * the choices, and FINAL_Enter moves a single choice into the book. For multiple choices, each
 * SelectMultipleItem call puts one pooled copy on the page. Calls made through Later carry the
 * step as their target and drops of copies run as its coroutines, which is how EndStepWork can end
 * both. The page and cover are reached through thisLevel, so SetLevel has to come before the
 * phases.
 */
#include "game/gameplay/steps/DoingStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/gameplay/SpriteFade.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/GestureStepParts.h"
#include "game/gameplay/steps/TrayBack.h"
#include "game/util/ObjectPool.h"

namespace game {
using engine::Ref;
using engine::Routine;
using engine::WaitSeconds;

namespace {
constexpr float kBookSeconds = 1.5f;  // the cover opening or closing
constexpr float kFadePlaySeconds = 0.5f;
constexpr int kCoverOrder = 5;
constexpr engine::Color kClear{0, 0, 0, 0};

engine::SpriteRenderer* RendererOf(const engine::Component& c) {
    return c.gameObject().GetComponent<engine::SpriteRenderer>();
}

// Tweens the cover's world x and local x scale together, the way the book opens and closes.
void TurnCover(engine::Transform& cover, float toX, float toScaleX) {
    // Both tweens share one duration and ease, so place and width stay matched throughout. Going
    // from scale 1 to -1 passes through 0: the cover narrows to an edge and then widens mirrored.
    auto& tweens = engine::Engine::Current().tweens();
    Ref<engine::Transform> ref(&cover);
    tweens
        .To<float>(
            &cover, [ref] { return ref ? ref->position().x : 0.f; },
            [ref](float x) {
                // The cover can be destroyed during the tween. Reading the position afresh at each
                // tick changes x alone and keeps whatever y and z have become.
                if (!ref) return;
                auto p = ref->position();
                p.x = x;
                ref->position(p);
            },
            toX, kBookSeconds)
        .SetEase(engine::Ease::OutQuad);
    tweens
        .To<float>(
            &cover, [ref] { return ref ? ref->localScale().x : 1.f; },
            [ref](float s) {
                if (!ref) return;
                auto scale = ref->localScale();
                scale.x = s;
                ref->localScale(scale);
            },
            toScaleX, kBookSeconds)
        .SetEase(engine::Ease::OutQuad);
}
}  // namespace

// Callers may use the entries without a null test. Dropping empty ones shifts the later ones down:
// of three entries with the second empty, the third is choice 1 afterwards.
ItemInfoList& DoingStep::Infos() {
    if (!itemInfos) itemInfos = std::make_shared<ItemInfoList>();
    std::erase(*itemInfos, nullptr);
    return *itemInfos;
}

void DoingStep::HideItem() {
    if (item) item->gameObject().SetActive(true);
}

void DoingStep::EndStepWork() {
    // Waiting calls are tweens aimed at the step; routines are the ones it started.
    engine::Engine::Current().tweens().Kill(*this);
    StopAllCoroutines();
}

// The target lets EndStepWork kill the call while it waits, and the self test covers a step
// destroyed in the meantime.
void DoingStep::Later(float seconds, std::function<void()> call) {
    Ref<DoingStep> self(this);
    engine::Engine::Current()
        .tweens()
        .DelayedCall(seconds,
                     [self, call = std::move(call)] {
                         if (self) call();
                     })
        .SetTarget(*this);
}

void DoingStep::SetLevel(Level& level) {
    thisLevel.Reset(&level);
    // The entries receive copies, so a later change of step or stepType does not reach them until
    // this is called again.
    for (auto& info : Infos()) {
        info->stepType = stepType;
        info->step = step;
    }
}

void DoingStep::Lock(bool isLock) {
    if (item) item->Lock(isLock);
}

Routine DoingStep::INTRO_Enter() {
    gameObject().SetActive(true);
    Level* level = thisLevel.Get();
    // Placed items get their sibling index plus 1, at most the child count. With 4 children that
    // is 4, and this item gets 6, so it draws above them.
    if (item && level && level->bookInside)
        if (auto* r = RendererOf(*item)) r->sortingOrder = level->bookInside->childCount() + 2;
    if (!IsSingleSelect()) {
        if (item) item->gameObject().SetActive(false);
        co_return;
    }
    if (!item) co_return;
    item->gameObject().SetActive(true);
    bool back = level && level->isBack;
    // Going forward, the paper-colour step opens the book in place of a drop. The wait equals the
    // tween's length, so the intro ends with the cover fully open.
    if (step == Step::COLOR_PAPER && !back) {
        if (level && level->bookInside) level->bookInside->gameObject().SetActive(true);
        if (level && level->bookOutSide) {
            engine::Transform& cover = *level->bookOutSide;
            TurnCover(cover, cover.position().x + level->bookOffsetX, -1);
        }
        co_await WaitSeconds{kBookSeconds};
        co_return;
    }
    // When the player comes back to the step there is no entrance to wait for, so the item is
    // unlocked at once.
    if (back) {
        item->Lock(false);
        co_return;
    }
    // The routine holds its own reference: it stays with the item that began to fall even if the
    // field changes, and turns null if that item is destroyed.
    Ref<Item> target = item;
    float d = target->DisplayToolFall(false);
    co_await WaitSeconds{d};
    if (target) target->Lock(false);
}

Routine DoingStep::IDLE_Enter(Ref<engine::SpriteRenderer> fadePlay) {
    ItemInfoList& infos = Infos();
    if (stepInsertType == StepInsertType::MULTIPLE) {
        // Renumbered on every entry, so index agrees with the position that multipleIndex is later
        // looked up by.
        for (std::size_t i = 0; i < infos.size(); ++i) infos[i]->index = static_cast<int>(i);
        EventDispatcherExtension::PostEvent(*this, EventID::SelectMultipleItem, itemInfos);
    } else if (IsSingleSelect()) {
        // A single choice starts with its first entry selected.
        for (std::size_t i = 0; i < infos.size(); ++i) infos[i]->isSelected = i == 0;
        EventDispatcherExtension::PostEvent(*this, EventID::SelectItem, itemInfos);
        if (fadePlay) FadeSprite(*fadePlay, kClear, kFadePlaySeconds);
    }
    co_await WaitSeconds{0};
}

void DoingStep::SelectMultipleItem() {
    Level* level = thisLevel.Get();
    if (!level || !item || !level->bookInside) {
        engine::Log::Warning("DoingStep: a multiple choice needs its level, item and page");
        return;
    }
    engine::GameObject& tpl = item->gameObject();
    ObjectPool::CreatePool(&tpl);
    engine::GameObject* copyObject = ObjectPool::Spawn(&tpl, level->bookInside.Get());
    Item* copy = copyObject ? copyObject->GetComponent<Item>() : nullptr;
    if (!copy) return;
    copy->transform().position(item->transform().position());
    // The intro hides the template, so the copy is switched on explicitly.
    copyObject->SetActive(true);
    ItemInfoList& infos = Infos();
    if (auto* r = RendererOf(*copy)) {
        // An index out of range only warns; the copy is still placed, with the sprite it already
        // has.
        int index = level->multipleIndex;
        if (index >= 0 && index < static_cast<int>(infos.size()))
            r->sprite = infos[static_cast<std::size_t>(index)]->spr;
        else
            engine::Log::WarningF("DoingStep: no choice {} in '{}'", index, gameObject().name());
        r->sortingOrder = copy->transform().GetSiblingIndex() + 1;
    }
    GestureStepParts::LayOnPage(*level, *copy);
    // The drop is started and not awaited, so the tray call and the undo record below happen while
    // the copy is still falling.
    StartCoroutine(DisplayToolFall(Ref<Item>(copy)));
    TrayBackLater(*this, TrayBackUndo::None);
    EventDispatcherExtension::PostEvent(*this, EventID::PinchtoZoom, true);
    // Recorded before CanUndo is posted, so a listener that reacts at once finds this copy on
    // record.
    level->RecordPlaced(copy->transform(), step);
    EventDispatcherExtension::PostEvent(*this, EventID::CanUndo, true);
}

Routine DoingStep::DisplayToolFall(Ref<Item> otherItem) {
    Ref<Item> target = otherItem ? otherItem : item;
    if (!target) {
        co_await WaitSeconds{0};
        co_return;
    }
    float d = target->DisplayToolFall(false);
    co_await WaitSeconds{d};
    if (target) target->Lock(false);
}

Routine DoingStep::FINAL_Enter() {
    if (item) item->Lock(true);
    Level* level = thisLevel.Get();
    if (stepInsertType == StepInsertType::SINGLE && item && level) {
        engine::Transform& t = item->transform();
        auto* r = RendererOf(*item);
        if (step != Step::BOOK_COVER) {
            t.SetParent(level->bookInside.Get(), true);
            // Read after the reparenting, because the index must count among the page's children:
            // the third child gets order 3.
            if (r) r->sortingOrder = t.GetSiblingIndex() + 1;
        } else {
            // The cover hangs under the step and not under the page, so hiding the page in
            // ReverseColorPaper does not hide the cover too.
            t.SetParent(&transform(), true);
            if (r) r->sortingOrder = kCoverOrder;
            level->bookOutSide.Reset(&t);
            // This is the closed position that ReverseColorPaper returns to. With the cover at x 2
            // and bookOffsetX -3, opening moves it to -1 and closing brings it back to 2.
            level->originBookOutsideX = t.position().x;
            // The page takes the cover's picture and position, so it lies in the same place behind
            // it.
            if (engine::Transform* page = level->bookInside.Get()) {
                auto* pageRenderer = page->gameObject().GetComponent<engine::SpriteRenderer>();
                if (pageRenderer && r) pageRenderer->sprite = r->sprite;
                page->position(t.position());
            }
        }
        level->RecordPlaced(t, step);
        EventDispatcherExtension::PostEvent(*this, EventID::CanUndo, true);
    }
    co_await WaitSeconds{0};
}

Routine DoingStep::DisplaySealStamp() {
    co_await WaitSeconds{0};
}

Routine DoingStep::ReverseColorPaper() {
    // A local reference, tested again after the wait, since the level may be gone by then. The
    // page is hidden only once the cover has had time to close over it.
    Ref<Level> level = thisLevel;
    if (level && level->bookOutSide) TurnCover(*level->bookOutSide, level->originBookOutsideX, 1);
    co_await WaitSeconds{kBookSeconds};
    if (level && level->bookInside) level->bookInside->gameObject().SetActive(false);
}

}  // namespace game
