/*
 * Runs a level through its steps as a state machine driven by bus events. HideSplash starts INTRO,
 * which makes the step at currentStepIndex current and passes to IDLE, where choices are taken;
 * NextStep leads to FINAL, which closes the step and goes on to the next INTRO or the win.
 * Coroutines and handlers share the state, currentStep, currentStepIndex and listTransformItem. A
 * coroutine may be waiting halfway when an event arrives, so the choice, next and undo handlers
 * check the state before they change anything.
 */
#include "game/gameplay/level/Level.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/SortingGroup.h"
#include "engine/tween/TweenManager.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/events/EventHandler.h"
#include "game/events/Session.h"
#include "game/gameplay/SpriteFade.h"
#include "game/util/ObjectPool.h"

namespace game {
using engine::Ref;
using engine::Routine;
using engine::WaitSeconds;

namespace {
constexpr float kSplashSeconds = 0.3f;
// The finished page is held a beat before it moves to the win screen, and the win screen
// takes its buttons once it has arrived.
constexpr float kWinHoldSeconds = 1.0f;
constexpr float kWinGlideSeconds = 0.8f;
constexpr float kWinSettleSeconds = 1.0f;
constexpr float kTearFadeSeconds = 0.5f;
constexpr float kCloseBookSeconds = 1.5f;
// Page and cover share one layer on the win screen and their children count up from these values.
// The page's child 497 gets -501, the last order below the cover, so a page with more than 498
// children would reach into it.
constexpr int kWinPageOrder = -998;
constexpr int kWinCoverOrder = -500;
constexpr engine::Color kClear{0, 0, 0, 0};

// Gives each direct child of `parent` the drawing order (sibling index + `first`): a child
// with a sprite renderer takes it itself (moved to `spriteLayer` when one is given); any
// other child draws as one sorting group on `groupLayer`.
void Restack(engine::Transform& parent, int first, const std::string& groupLayer,
             const std::string* spriteLayer) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::GameObject& child = parent.GetChild(i).gameObject();
        if (auto* r = child.GetComponent<engine::SpriteRenderer>()) {
            if (spriteLayer) r->sortingLayerName = *spriteLayer;
            r->sortingOrder = i + first;
            continue;
        }
        auto* group = child.GetComponent<engine::SortingGroup>();
        if (!group) group = &child.AddComponent<engine::SortingGroup>();
        group->sortingLayerName = groupLayer;
        group->sortingOrder = i + first;
    }
}

// Glides the page or the cover from where it lies onto its anchor of the win screen, drawn
// on the "UI" layer from `order` on, in sight all the way.
void MoveToWinScreen(engine::Transform& book, engine::Transform* anchor, int order) {
    static const std::string kUi = "UI";
    if (auto* r = book.gameObject().GetComponent<engine::SpriteRenderer>()) {
        r->sortingLayerName = kUi;
        r->sortingOrder = order;
    }
    Restack(book, order, kUi, &kUi);
    auto& tweens = engine::Engine::Current().tweens();
    tweens.Kill(book);  // a cover still turning would fight the glide
    // The parent has to change before the tweens start: they aim at local zero and scale one,
    // which mean the anchor's own place only once the book hangs under it.
    book.SetParent(anchor, true);
    tweens.LocalMove(book, {}, kWinGlideSeconds).SetEase(engine::Ease::OutQuad);
    tweens.LocalRotate(book, {}, kWinGlideSeconds).SetEase(engine::Ease::OutQuad);
    tweens.Scale(book, engine::Vec3::One(), kWinGlideSeconds).SetEase(engine::Ease::OutQuad);
}
}  // namespace

LevelHooks& Level::hooks() {
    return Session<LevelHooks>();
}

const BusHandlerTable<Level>& Level::BusHandlers() {
    static const BusHandlerTable<Level> table{
        {EventID::HideSplash, &Level::HideSplashHandler},
        {EventID::SelectItemDone, &Level::SelectItemDoneHandler},
        {EventID::SelectMultipleItemDone, &Level::SelectMultipleItemDoneHandler},
        {EventID::NextStep, &Level::NextStepHandler},
        {EventID::TearSuccess, &Level::TearSuccessHandler},
        {EventID::UndoStep, &Level::UndoStepHandler},
        {EventID::SealStamp, &Level::SealStampHandler},
    };
    return table;
}

void Level::Awake() {
    auto* machine = gameObject().GetComponent<engine::StateMachine<States>>();
    if (!machine) machine = &gameObject().AddComponent<engine::StateMachine<States>>();
    fsm.Reset(machine);
    Ref<Level> self(this);
    // Wraps a state's coroutine so that it goes through a Ref: a state entered after the level is
    // gone gets an empty Routine instead of a call on a dead object.
    auto entry = [self](Routine (Level::*enter)()) {
        return [self, enter] { return self ? (self.Get()->*enter)() : Routine{}; };
    };
    machine->SetEntry(States::INTRO, entry(&Level::INTRO_Enter));
    machine->SetEntry(States::IDLE, entry(&Level::IDLE_Enter));
    machine->SetEntry(States::FINAL, entry(&Level::FINAL_Enter));
    // NONE is one of the two states from which Allows lets INTRO begin, so the first HideSplash
    // gets through.
    machine->Reset(States::NONE);
    listTransformItem.clear();
    if (fadePlay) fadePlay->sortingOrder = 1;
    UpdateInfoIndex();
}

void Level::Start() {
    StartCoroutine(SetupLevel());
}

void Level::OnEnable() {
    BusHandlers().Register(*this);
}

void Level::OnDisable() {
    BusHandlers().Remove(*this);
}

States Level::state() const {
    return fsm ? fsm->State() : States::NONE;
}

void Level::SwitchState(States next, bool force) {
    if (!fsm) return;
    States now = fsm->State();
    // Force skips the Allows check. Undo needs it to go from IDLE straight back to INTRO, which
    // the rules refuse.
    if (force) {
        engine::Log::Info("[STATE] FORCE: " + engine::EnumLabel(now) + " to " +
                          engine::EnumLabel(next));
        fsm->ChangeState(next, true);
        return;
    }
    if (!Allows(now, next)) {
        engine::Log::Warning("[STATE] ERROR: " + engine::EnumLabel(now) + " to " +
                             engine::EnumLabel(next));
        return;
    }
    fsm->ChangeState(next);
}

bool Level::Allows(States now, States next) {
    switch (next) {
        case States::INTRO:
            return now == States::FINAL || now == States::NONE;
        case States::IDLE:
            return now == States::INTRO || now == States::ACTION;
        case States::ACTION:
            return now == States::IDLE;
        case States::FINAL:
            return now == States::IDLE || now == States::ACTION;
        // States without a rule, NONE among them, can be entered from anywhere; undo relies on
        // this to take the level out of play.
        default:
            return true;
    }
}

void Level::UpdateInfoIndex() {
    for (auto& s : stepDatas) {
        if (!s) continue;
        ItemInfoList& infos = s->Infos();
        // Each index is the choice's place within its own step, so numbers repeat between steps
        // and mean nothing without the step.
        for (std::size_t i = 0; i < infos.size(); ++i) infos[i]->index = static_cast<int>(i);
    }
}

void Level::RecordPlaced(engine::Transform& placed, Step kind) {
    // An object placed again loses its older entry and moves to the end. Each object thus has one
    // entry, and the back of the list is the latest placement, which undo relies on.
    std::erase_if(listTransformItem, [&placed](const ItemBookTransform& e) {
        return e.bookTransform.Get() == &placed;
    });
    // The kind passed in counts only when no step is current; otherwise the current step's own
    // kind is recorded.
    listTransformItem.push_back({Ref<engine::Transform>(&placed),
                                 currentStep ? currentStep->step : kind, currentStepIndex});
}

void Level::LoadStep() {
    hooks().loadStep.Invoke(*this);
}

void Level::SaveStep() {
    SaveStep(currentStepIndex);
}

void Level::SaveStep(int stepIndex) {
    hooks().saveStep.Invoke(*this, stepIndex);
}

void Level::SaveUnlockedChoice(ItemInfo& choice) {
    // Marked before the save, so that the listeners of the save hook already see the choice as
    // free.
    choice.isFree = true;
    const int owner = StepOfChoice(choice);
    if (owner < 0) {
        engine::Log::Warning("Level: the unlocked choice '" + choice.name +
                             "' is in none of the steps; not saved");
        return;
    }
    // Saves the step that owns the choice, which need not be the one in play.
    SaveStep(owner);
}

int Level::StepOfChoice(const ItemInfo& choice) const {
    // Matches by address, not by name: a copy of a choice belongs to no step, while two choices
    // with equal names stay distinct.
    const auto owned = [&choice](const std::shared_ptr<ItemInfo>& i) { return i.get() == &choice; };
    for (std::size_t i = 0; i < stepDatas.size(); ++i)
        if (DoingStep* s = stepDatas[i].Get(); s && std::ranges::any_of(s->Infos(), owned))
            return static_cast<int>(i);
    return -1;
}

bool Level::IsCurrentChoice(const ItemInfo& choice) const {
    if (currentStep && StepOfChoice(choice) == currentStepIndex) return true;
    engine::Log::Warning("Level: the choice '" + choice.name +
                         "' is not of the step in play; ignored");
    return false;
}

void Level::LeaveCurrentStep() {
    DoingStep* step = currentStep.Get();
    if (!step) return;
    step->isCurrent = false;
    // Ends the step's running work but leaves currentStep set, so callers can still read the step
    // until INTRO_Enter replaces it.
    step->EndStepWork();
}

Routine Level::SetupLevel() {
    LoadStep();
    for (auto& s : stepDatas)
        if (s) s->gameObject().SetActive(true);
    // A second pass, so all the steps have been active together before the first is switched off.
    for (auto& s : stepDatas)
        if (s) s->gameObject().SetActive(false);
    if (bookInside) bookInside->gameObject().SetActive(false);
    hooks().resumePage.Invoke(*this);
    co_await WaitSeconds{kSplashSeconds};
    // The level listens to this event too: HideSplashHandler answers it by entering INTRO, which
    // starts the first step.
    EventDispatcherExtension::PostEvent(*this, EventID::HideSplash, true);
}

Routine Level::INTRO_Enter() {
    // With no usable step the level logs and stays in INTRO without passing to IDLE, so choices
    // and undo are refused.
    if (currentStepIndex < 0 || currentStepIndex >= static_cast<int>(stepDatas.size()) ||
        !stepDatas[static_cast<std::size_t>(currentStepIndex)]) {
        engine::Log::WarningF("Level: no step {} in '{}'", currentStepIndex, gameObject().name());
        co_return;
    }
    Ref<DoingStep> step = stepDatas[static_cast<std::size_t>(currentStepIndex)];
    currentStep = step;
    step->isCurrent = true;
    step->SetLevel(*this);
    co_await step->INTRO_Enter();
    SwitchState(States::IDLE);
    // The step may have been destroyed during the wait above, so the Ref is tested again before
    // use.
    if (step && step->stepInsertType == StepInsertType::MULTIPLE) PostNextStepState();
}

Routine Level::IDLE_Enter() {
    if (Ref<DoingStep> step = currentStep) co_await step->IDLE_Enter(fadePlay);
}

Routine Level::FINAL_Enter() {
    // Has to run before the index goes up, or the save would name the next step instead of the
    // finished one.
    SaveStep();
    Ref<DoingStep> step = currentStep;
    if (step) co_await step->FINAL_Enter();
    // Another step may have become current during the wait; only the one that was finished here is
    // left.
    if (step && step == currentStep) LeaveCurrentStep();
    currentStepIndex += 1;
    // With three steps, finishing index 2 makes it 3 and leads to the win. The index then stays
    // past the end, which is why HasItemOfCurrentStep checks its range.
    if (currentStepIndex >= static_cast<int>(stepDatas.size()))
        co_await HandleWin();
    else
        SwitchState(States::INTRO);
}

// The page never goes dark: it is the moment the player looks at what they made.
Routine Level::HandleWin() {
    co_await WaitSeconds{kWinHoldSeconds};
    // The totals are counted from the page's children and sent before the page starts its glide.
    EventDispatcherExtension::PostEvent(*this, EventID::FinishLevel,
                                        std::vector<int>{CalculateHeart(), CalculateLike()});
    if (bookInside) MoveToWinScreen(*bookInside, posWinInside.Get(), kWinPageOrder);
    if (bookOutSide) MoveToWinScreen(*bookOutSide, posWinOutside.Get(), kWinCoverOrder);
    // Waits 1 second against a glide of 0.8, so WinLevel goes out about 0.2 seconds after the page
    // has arrived.
    co_await WaitSeconds{kWinSettleSeconds};
    EventDispatcherExtension::PostEvent(*this, EventID::WinLevel);
}

Routine Level::DisplaySealStamp() {
    if (Ref<DoingStep> step = currentStep) co_await step->DisplaySealStamp();
}

int Level::CalculateHeart() const {
    // The fraction is dropped: 7 children give 45.5, so 45 hearts, and 59 likes by the factor
    // below.
    return bookInside ? static_cast<int>(bookInside->childCount() * 6.5) : 0;
}

int Level::CalculateLike() const {
    return bookInside ? static_cast<int>(bookInside->childCount() * 8.5) : 0;
}

bool Level::HasItemOfCurrentStep() const {
    if (currentStepIndex < 0 || currentStepIndex >= static_cast<int>(stepDatas.size()))
        return false;
    const DoingStep* step = stepDatas[static_cast<std::size_t>(currentStepIndex)].Get();
    if (!step) return false;
    for (auto& e : listTransformItem)
        if (e.stepIndex == currentStepIndex && e.step == step->step) return true;
    return false;
}

void Level::PostNextStepState() {
    EventDispatcherExtension::PostEvent(
        *this, HasItemOfCurrentStep() ? EventID::EnableNextStep : EventID::DisableNextStep);
}

void Level::HideSplashHandler(const EventParam& /*param*/) {
    SwitchState(States::INTRO);
}

void Level::SelectItemDoneHandler(const EventParam& param) {
    ItemInfo* info = param.AsItem();
    if (!info || state() != States::IDLE || !currentStep || !currentStep->item) return;
    if (!IsCurrentChoice(*info)) return;
    if (auto* r = currentStep->item->gameObject().GetComponent<engine::SpriteRenderer>())
        r->sprite = info->spr;
}

void Level::SelectMultipleItemDoneHandler(const EventParam& param) {
    ItemInfo* info = param.AsItem();
    if (!info || state() != States::IDLE || !currentStep) return;
    if (!IsCurrentChoice(*info)) return;
    multipleIndex = info->index;
    // Locks what was placed earlier before the step handles the new choice, so older pieces no
    // longer take gestures.
    for (auto& e : listTransformItem)
        if (e.bookTransform)
            if (auto* item = e.bookTransform->gameObject().GetComponent<Item>()) item->Lock(true);
    currentStep->SelectMultipleItem();
}

void Level::NextStepHandler(const EventParam& /*param*/) {
    static const std::string kGameplay = "Gameplay";
    if (!Allows(state(), States::FINAL)) {
        // Between steps and during the win there is no step to confirm: refused and
        // logged, with nothing locked, re-stacked or counted.
        SwitchState(States::FINAL);
        return;
    }
    isBack = false;
    for (auto& e : listTransformItem)
        if (e.bookTransform)
            if (auto* item = e.bookTransform->gameObject().GetComponent<Item>()) item->Lock(true);
    // Without a sprite layer the children's own renderers keep theirs; only their order is
    // rewritten, from 1 up.
    if (bookInside) Restack(*bookInside, 1, kGameplay, nullptr);
    SwitchState(States::FINAL);
    hooks().stepConfirmed.Invoke(*this);
}

void Level::TearSuccessHandler(const EventParam& /*param*/) {
    if (fadePlay) {
        // Stops a fade still running on this renderer; two tweens would otherwise write its colour
        // in turn.
        engine::Engine::Current().tweens().Kill(*fadePlay);
        FadeSprite(*fadePlay, kClear, kTearFadeSeconds);
    }
    if (currentStep) currentStep->TearSuccessHandler();
}

void Level::SealStampHandler(const EventParam& /*param*/) {
    StartCoroutine(DisplaySealStamp());
}

// Takes one of three ways. A multiple step whose kind matches the last placement loses that piece
// and stays in play; a multiple step without such a piece goes back one step; any other step sends
// the level back to its first step.
void Level::UndoStepHandler(const EventParam& /*param*/) {
    Ref<DoingStep> cur = currentStep;
    if (!cur) return;
    if (state() != States::IDLE) {
        // Only a step waiting for the player can be undone; not its intro, nor the win.
        engine::Log::Info("Level: no undo while " + engine::EnumLabel(state()));
        return;
    }
    isBack = true;
    const bool multiple = cur->stepInsertType == StepInsertType::MULTIPLE;
    const bool sameStep = !listTransformItem.empty() && listTransformItem.back().step == cur->step;
    if (multiple && sameStep) {
        cur->EndStepWork();  // the step stays in play; what its last choice began ends
        // The placed object may already be gone; its entry is removed either way, so the list
        // still shrinks by one.
        if (engine::Transform* placed = listTransformItem.back().bookTransform.Get())
            ObjectPool::Recycle(&placed->gameObject());
        listTransformItem.pop_back();
        EventDispatcherExtension::PostEvent(*this, EventID::SelectMultipleItem, cur->itemInfos);
    } else if (multiple) {
        LeaveCurrentStep();
        // A first step that is multiple has nothing before it: it is replayed.
        currentStepIndex = currentStepIndex > 0 ? currentStepIndex - 1 : 0;
        // From index 2 this replays step 1. The state is IDLE here, so the switch has to be
        // forced.
        SwitchState(States::INTRO, true);
    } else {
        LeaveCurrentStep();
        // While the book closes no step is in play, so no command is taken.
        SwitchState(States::NONE);
        if (sameStep) listTransformItem.pop_back();
        float delay = 0;
        if (cur->step == Step::COLOR_PAPER) {
            StartCoroutine(cur->ReverseColorPaper());
            // The restart waits a fixed 1.5 seconds while the reversal runs alongside and does not
            // wait for its end, so the two lengths have to be kept in step.
            delay = kCloseBookSeconds;
        }
        StartCoroutine(RestartFromFirstStep(cur, delay));
    }
    // With two entries, undoing one leaves one, and undo is switched off at that point rather than
    // at zero.
    if (listTransformItem.size() <= 1)
        EventDispatcherExtension::PostEvent(*this, EventID::CanUndo, false);
    // Comes last because it reads the index and the list, both of which the branches above may
    // have changed.
    if (multiple) PostNextStepState();
}

Routine Level::RestartFromFirstStep(Ref<DoingStep> step, float delay) {
    if (delay > 0) co_await WaitSeconds{delay};
    // The step undone is passed in as a Ref, since it may be destroyed during the delay; its item
    // is hidden before the first step begins again.
    if (step && step->item) step->item->gameObject().SetActive(false);
    currentStepIndex = 0;
    SwitchState(States::INTRO, true);
}

}  // namespace game
