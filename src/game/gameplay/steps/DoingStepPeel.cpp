/*
 * Lets the player peel the chosen sticker off a sheet. With SINGLE the shared intro waits for
 * DisplayToolFall and OpenPaper then selects; with MULTIPLE, SelectMultipleItem drops the sheet
 * and selects straight away. SelectSticker unlocks one sticker and arms the hand's hint. The
 * finished curl comes back as CurlSuccess, whose handler closes the sheet and posts TearSuccess.
 */
#include "game/gameplay/steps/DoingStepPeel.h"

#include "engine/core/GameObject.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/GestureStepParts.h"

namespace game {
namespace {
constexpr float kHandDelaySeconds = 1.2f;
}  // namespace

using engine::Ref;
using engine::Routine;
using engine::WaitSeconds;

void DoingStepPeel::Awake() {
    // Set before SetupSticker, which does nothing for any other type.
    stepType = StepType::PEEL;
    if (hand) hand->gameObject().SetActive(false);
    ResizeCanvas();
    SetupSticker();
}

void DoingStepPeel::ResizeCanvas() {
    if (peelCanvasGroup) GestureStepParts::FitToScreenWidth(*peelCanvasGroup);
}

void DoingStepPeel::SetupSticker() {
    if (stepType != StepType::PEEL) return;
    for (auto& s : listSticker) {
        if (!s) continue;
        s->Setup();
        s->Lock(true);
    }
    // A canvas assigned in the prefab is kept; otherwise it is looked up from the sheet.
    if (!canvas && peelCanvasGroup)
        canvas.Reset(GestureStepParts::GameplayCanvasOf(*peelCanvasGroup));
}

Routine DoingStepPeel::DisplayToolFall(Ref<Item> /*otherItem*/) {
    if (!item || !peelCanvasGroup) {
        co_await WaitSeconds{0};
        co_return;
    }
    Ref<Item> sheet = peelCanvasGroup;
    float d = sheet->DisplayToolFall(false);
    co_await WaitSeconds{d};
    if (sheet) sheet->Lock(false);
}

void DoingStepPeel::OpenPaper(bool /*isReset*/) {
    SelectSticker();
}

void DoingStepPeel::SelectMultipleItem() {
    Level* level = thisLevel.Get();
    if (!level || !peelCanvasGroup) return;
    peelCanvasGroup->gameObject().SetActive(false);
    peelCanvasGroup->NewOriginPos();
    GestureStepParts::DimPage(*level);
    // The fall's length is ignored here, so the sticker is selected while the sheet is still
    // coming down.
    peelCanvasGroup->DisplayToolFall(false);
    SelectSticker();
}

int DoingStepPeel::ChosenIndex() const {
    const Level* level = thisLevel.Get();
    // A single choice uses sticker 0, as does a step without a level.
    return stepInsertType == StepInsertType::SINGLE || !level ? 0 : level->multipleIndex;
}

void DoingStepPeel::SelectSticker() {
    if (!isCurrent) return;
    const int k = ChosenIndex();
    const Ref<Sticker>* chosen = GestureStepParts::Checked(listSticker, k, "sticker");
    for (std::size_t i = 0; i < listSticker.size(); ++i) {
        Sticker* s = listSticker[i].Get();
        if (!s) continue;
        const bool isChosen = static_cast<int>(i) == k;
        s->Lock(!isChosen);
        // Every sticker goes back to its first sheet, so one peeled earlier is whole again when
        // the sheet returns.
        if (s->sticker) s->sticker->currentSheet(0);
        if (isChosen) s->transform().SetAsLastSibling();
    }
    // Drops the hint of the previous choice before a new one is armed below.
    HideHand();
    // Only the chosen sticker's picture shows on the sheet.
    for (std::size_t i = 0; i < listSticker.size(); ++i) {
        Sticker* s = listSticker[i].Get();
        if (!s || !s->sticker) continue;
        if (engine::Transform* image = s->sticker->FirstSheetImage())
            image->gameObject().SetActive(static_cast<int>(i) == k);
    }
    if (!chosen || !*chosen) return;
    // The lambda holds a reference that turns null with the sticker, so a late hint gets no curl
    // instead of a dangling one.
    Ref<Sticker> target = *chosen;
    HintAfter(
        kHandDelaySeconds,
        [target]() -> CurlBook* { return target ? target->sticker.Get() : nullptr; }, offset);
}

void DoingStepPeel::CurlSuccessHandler(const EventParam& /*obj*/) {
    // Curls of other steps post the same event, so only the current step answers.
    if (stepType != StepType::PEEL || !isCurrent) return;
    if (stepInsertType == StepInsertType::SINGLE && item) item->gameObject().SetActive(true);
    // Hidden before TearSuccess is posted: PutSheetAway then reports no sheet up, and EndStepWork
    // does not undim the page a second time.
    if (peelCanvasGroup) peelCanvasGroup->gameObject().SetActive(false);
    HideHand();
    EventDispatcherExtension::PostEvent(*this, EventID::TearSuccess);
    EventDispatcherExtension::PostEvent(*this, EventID::PinchtoZoom, true);
}

bool DoingStepPeel::PutSheetAway() {
    // Read before the sheet is hidden below, since afterwards the answer would be false every
    // time.
    const bool up = peelCanvasGroup && peelCanvasGroup->gameObject().activeSelf();
    for (auto& s : listSticker)
        if (s) s->Lock(true);
    if (peelCanvasGroup) peelCanvasGroup->gameObject().SetActive(false);
    return up;
}

}  // namespace game
