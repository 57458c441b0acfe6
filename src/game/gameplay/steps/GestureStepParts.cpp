/*
 * Holds the work that several steps share: fading the play overlay, fitting a sheet and its canvas
 * to the view, and placing a finished picture. PlaceResult has two paths: a single choice only
 * marks an entry and posts an event, while a multiple choice spawns a copy, settles it through
 * LayOnPage and records it in the level. Both fades act on the level's one overlay and first kill
 * its running tweens, so the latest call decides how it ends.
 */
#include "game/gameplay/steps/GestureStepParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/gameplay/SpriteFade.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/level/PageArea.h"
#include "game/gameplay/steps/DoingStep.h"
#include "game/util/ObjectPool.h"
#include "game/util/TransformExtend.h"

namespace game {
namespace {
constexpr engine::Color kHalfBlack{0, 0, 0, 0.5f};
constexpr engine::Color kClear{0, 0, 0, 0};
constexpr float kDimSeconds = 1;
constexpr int kGameplayCanvasOrder = 100;
}  // namespace

void WarnIndex(const char* what, int index, std::size_t size) {
    engine::Log::WarningF("Step: no {} {} (there are {})", what, index, size);
}

void GestureStepParts::DimPage(Level& level) {
    if (!level.fadePlay) return;
    engine::SpriteRenderer& fade = *level.fadePlay;
    // With 4 children the overlay gets 5, above an item drawn at its sibling index plus 1, which
    // is at most 4. Without a page it gets 1.
    fade.sortingOrder = (level.bookInside ? level.bookInside->childCount() : 0) + 1;
    // A clearing fade may still be running and would pull the colour the other way.
    engine::Engine::Current().tweens().Kill(fade);
    FadeSprite(fade, kHalfBlack, kDimSeconds);
}

void GestureStepParts::UndimPage(Level& level, float seconds) {
    if (!level.fadePlay) return;
    engine::Engine::Current().tweens().Kill(*level.fadePlay);
    FadeSprite(*level.fadePlay, kClear, seconds);
}

void GestureStepParts::FitToScreenWidth(Item& sheet) {
    auto* rt = dynamic_cast<engine::RectTransform*>(&sheet.transform());
    const float width = rt ? rt->rect().width : 0;
    const float screen = engine::Engine::Current().input().raw.viewportSize().x;
    // A plain Transform gives width 0 and stops here, which also avoids dividing by zero.
    if (width <= 0 || screen <= 0) return;
    // A sheet 720 wide on a screen 1080 wide gets scale 1.5.
    TransformExtend::DoScale(engine::Ref<engine::Transform>(&sheet.transform()), screen / width, 0,
                             0.25f, 0.01f, true);
}

engine::Canvas* GestureStepParts::GameplayCanvasOf(Item& sheet) {
    engine::Transform* parent = sheet.transform().parent();
    // Only the direct parent is searched; a canvas further up is not found and the result is null.
    auto* canvas = parent ? parent->gameObject().GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return nullptr;
    // The main camera draws every canvas that is not an overlay.
    if (canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay)
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->sortingLayerName = "Gameplay";
    canvas->sortingOrder = kGameplayCanvasOrder;
    return canvas;
}

void GestureStepParts::LayOnPage(Level& level, Item& copy) {
    auto* page = level.bookInside
                     ? level.bookInside->gameObject().GetComponent<engine::SpriteRenderer>()
                     : nullptr;
    auto* picture = copy.gameObject().GetComponent<engine::SpriteRenderer>();
    // Without both renderers the copy stays where it was put, but it still gets its origin below.
    if (page && picture) {
        PageArea::PlaceNear(*page, *picture, copy.transform().position().xy());
        copy.page.Reset(page);
    }
    copy.NewOriginPos();  // its own rest place, not the template's last one
}

void GestureStepParts::PlaceResult(DoingStep& step, Level* levelOrNone) {
    if (step.stepInsertType == StepInsertType::SINGLE) {
        ItemInfoList& infos = step.Infos();
        // Marks the first entry and clears the others: three choices become true, false, false.
        for (std::size_t i = 0; i < infos.size(); ++i) infos[i]->isSelected = i == 0;
        EventDispatcherExtension::PostEvent(step, EventID::SelectItem, step.itemInfos);
        return;
    }
    // The level is needed only from here on, so a single choice works without one.
    if (!levelOrNone) return;
    Level& level = *levelOrNone;
    if (!step.item || !level.bookInside) {
        engine::Log::Warning("Step: a placed copy needs the step's item and the page");
        return;
    }
    engine::GameObject& tpl = step.item->gameObject();
    ObjectPool::CreatePool(&tpl);
    engine::GameObject* object = ObjectPool::Spawn(&tpl, level.bookInside.Get());
    Item* copy = object ? object->GetComponent<Item>() : nullptr;
    if (!copy) return;
    object->SetActive(true);
    // Set before LayOnPage, which looks for a free spot starting from the copy's current position.
    copy->transform().position(step.item->transform().position());
    ItemInfoList& infos = step.Infos();
    if (auto* r = object->GetComponent<engine::SpriteRenderer>()) {
        // An unknown choice is logged by Checked and the copy keeps the sprite it has.
        if (const auto* info = Checked(infos, level.multipleIndex, "choice"))
            r->sprite = (*info)->spr;
        r->sortingOrder = copy->transform().GetSiblingIndex() + 1;
    }
    LayOnPage(level, *copy);
    EventDispatcherExtension::PostEvent(step, EventID::SelectMultipleItem, step.itemInfos);
    Step current = level.currentStep ? level.currentStep->step : step.step;
    // Recorded before CanUndo is posted, so a listener that reacts at once already finds the copy
    // in the list.
    level.listTransformItem.push_back(
        {engine::Ref<engine::Transform>(&copy->transform()), current, level.currentStepIndex});
    EventDispatcherExtension::PostEvent(step, EventID::CanUndo, true);
}

}  // namespace game
