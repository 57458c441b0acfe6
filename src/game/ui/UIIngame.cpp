/*
 * Connects the in-level display to the event bus: incoming events open trays, panels and popups,
 * and button presses post the player's commands. A tapped choice goes from the tray to OnChoice; a
 * free one is posted as done, while a locked one first goes through a reward offer whose callback
 * reaches Unlocked. This class also listens to the done events, and its handlers for them mark the
 * chosen cell. Whether next and undo can be pressed depends on two shared flags, stepOpen_ and
 * nextStepAllowed_, which RefreshStepButtons combines.
 */
#include "game/ui/UIIngame.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/kit/LocaleText.h"
#include "engine/kit/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/FeatureEvents.h"
#include "game/analytics/FirebaseManager.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/events/BusHandlerTable.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/StepNames.h"
#include "game/ui/ButtonPosts.h"
#include "game/ui/GroupFade.h"
#include "game/ui/Localized.h"
#include "game/ui/WinCounters.h"
#include "game/util/ObjectPoolExtensions.h"

namespace game {
namespace {

constexpr float kZoomHintSeconds = 3.5f;

// OnEnable and OnDisable share this table, so a handler added here is both registered and removed.
const BusHandlerTable<UIIngame> kListeners{
    {EventID::InitLevel, &UIIngame::InitLevelHandler},
    {EventID::SelectItem, &UIIngame::SelectItemHandler},
    {EventID::SelectItemDone, &UIIngame::SelectItemDoneHandler},
    {EventID::SelectMultipleItem, &UIIngame::SelectMultipleItemHandler},
    {EventID::SelectMultipleItemDone, &UIIngame::SelectMultipleItemDoneHandler},
    {EventID::CanUndo, &UIIngame::CanUndoHandler},
    {EventID::PinchtoZoom, &UIIngame::PinchtoZoomHandler},
    {EventID::StartSlice, &UIIngame::StartSliceHandler},
    {EventID::DisableNextStep, &UIIngame::DisableNextStepHandler},
    {EventID::EnableNextStep, &UIIngame::EnableNextStepHandler},
    {EventID::FinishLevel, &UIIngame::FinishLevelHandler},
    {EventID::WinLevel, &UIIngame::WinLevelHandler},
};

void Post(const engine::Component& self, EventID id, const EventParam& p = {}) {
    EventDispatcherExtension::PostEvent(self, id, p);
}

// Accepts null, so callers can pass a prefab reference that was left unset.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// The record of a video watched for a choice in one of the first levels.
void LogWatchedAds(int level, const std::string& step) {
    // Unlocked passes 0 when the level is not one to record; that lands in the default case and
    // logs nothing.
    switch (level) {
        case 1:
            return FirebaseManager::LogEvent(FEATURE_LEVEL_1_PLAY_STEP_WATCH_ADS(step));
        case 2:
            return FirebaseManager::LogEvent(FEATURE_LEVEL_2_PLAY_STEP_WATCH_ADS(step));
        case 3:
            return FirebaseManager::LogEvent(FEATURE_LEVEL_3_PLAY_STEP_WATCH_ADS(step));
        case 4:
            return FirebaseManager::LogEvent(FEATURE_LEVEL_4_PLAY_STEP_WATCH_ADS(step));
        case 5:
            return FirebaseManager::LogEvent(FEATURE_LEVEL_5_PLAY_STEP_WATCH_ADS(step));
        default:
            return;
    }
}

// The page's level, for storing an unlocked choice at once.
Level* LivePage() {
    // Takes the first Level found under the scene's roots and returns null when there is none, so
    // callers must check the result.
    for (auto& root : engine::Engine::Current().scene().Roots())
        if (auto* level = root->GetComponentInChildren<Level>()) return level;
    return nullptr;
}

}  // namespace

void UIIngame::Describe(engine::Fields<UIIngame>& f) {
    f("txtCurrentLevel", &UIIngame::txtCurrentLevel)("btnHome", &UIIngame::btnHome)(
        "btnListLevel", &UIIngame::btnListLevel)("btnSetting", &UIIngame::btnSetting)(
        "btnHint", &UIIngame::btnHint)("btnNext", &UIIngame::btnNext)(
        "btnReplay", &UIIngame::btnReplay)("cvPopupWin", &UIIngame::cvPopupWin)(
        "heartText", &UIIngame::heartText)("likeText", &UIIngame::likeText)(
        "cvPopupSelect", &UIIngame::cvPopupSelect)("tfSelect", &UIIngame::tfSelect)(
        "pfSelectItem", &UIIngame::pfSelectItem)("btnNextStep", &UIIngame::btnNextStep)(
        "btnUndoStep", &UIIngame::btnUndoStep)("srSelect", &UIIngame::srSelect)(
        "cvSlice", &UIIngame::cvSlice)("btnRestartSlice", &UIIngame::btnRestartSlice)(
        "btnConfirmSlice", &UIIngame::btnConfirmSlice)("cvPinchtoZoom", &UIIngame::cvPinchtoZoom)(
        "txtQuestion", &UIIngame::txtQuestion)("bgText", &UIIngame::bgText)(
        "cvInter", &UIIngame::cvInter)("currentHint", &UIIngame::currentHint);
}

void UIIngame::OnEnable() {
    kListeners.Register(*this);
}

void UIIngame::OnDisable() {
    kListeners.Remove(*this);
}

void UIIngame::Awake() {
    listSelectItem.clear();
    ads_.Attach(*this);
}

void UIIngame::Start() {
    if (pfSelectItem) ObjectPoolExtensions::CreatePool(*pfSelectItem, 5);
    SetActive(cvInter.Get(), false);
    adPosition = "level_" + LevelText();
    WireButtons();
    Reset();
    engine::Ref<UIIngame> self(this);
    engine::Localization::Global().LocalizationChanged.AddListener(*this, [this] { UpdateText(); });
    // The listener covers later language changes; the texts for the current language are set here.
    UpdateText();
}

void UIIngame::WireButtons() {
    engine::Ref<UIIngame> self(this);
    // Wraps a member function in a callback that holds a Ref and tests it at the time of the call,
    // so a press that arrives after the display is gone does nothing.
    auto then = [self](void (UIIngame::*step)()) {
        return [self, step] {
            if (self) (self.Get()->*step)();
        };
    };
    auto button = [] { SoundManager::Play("Button"); };
    PostOnClick(*this, btnNext.Get(), EventID::InitLevel, [button, reset = then(&UIIngame::Reset)] {
        button();
        reset();
    });
    PostOnClick(*this, btnReplay.Get(), EventID::Replay, [button, reset = then(&UIIngame::Reset)] {
        button();
        reset();
    });
    PostOnClick(*this, btnSetting.Get(), EventID::ShowSetting);
    PostOnClick(*this, btnListLevel.Get(), EventID::ShowListLevel);
    if (btnHome)
        btnHome->onClick.AddListener(*this, [self] {
            if (!self) return;
            AdsManager::HideMREC();
            Post(*self, EventID::ShowHome);
        });
    if (btnHint)
        btnHint->onClick.AddListener(*this, [self] {
            if (self && self->btnHint) self->btnHint->gameObject().SetActive(false);
        });
    PostOnClick(*this, btnNextStep.Get(), EventID::NextStep, [self, button] {
        if (!self) return;
        button();
        self->LeaveStepOnScreen();
        self->ads_.BetweenSteps(self->cvInter, self->LevelText());
    });
    if (btnUndoStep)
        btnUndoStep->onClick.AddListener(*this, [self, button] {
            if (!self) return;
            // The step is closed before UndoStep is posted. If the level opens another tray while
            // handling the event, closing afterwards would fade that tray out and disable its
            // buttons.
            self->LeaveStepOnScreen();
            Post(*self, EventID::UndoStep);
            button();
        });
    // Restart and confirm close the cut panel in the same way; only the event they post differs.
    auto closeSlice = [self, button] {
        if (!self) return;
        if (self->cvSlice) GroupFade::Set(*self->cvSlice, 0, false);
        button();
    };
    PostOnClick(*this, btnRestartSlice.Get(), EventID::RestartSlice, closeSlice);
    PostOnClick(*this, btnConfirmSlice.Get(), EventID::ConfirmSlice, closeSlice);
}

std::int32_t UIIngame::LevelNumber() const {
    // Without a current stage the number is 0, so the ad position then reads "level_0".
    auto current = DataManager::Instance()->CurrentStage();
    return current ? current->level : 0;
}

// Returns the display to its state between steps: tray, win popup, hint and cut panel closed, undo
// hidden. The next button is visible but cannot be pressed, because OfferStepCommands(false)
// clears stepOpen_.
void UIIngame::Reset() {
    SetActive(btnNext.Get(), false);
    SetActive(btnReplay.Get(), false);
    tray_.Hide();
    SetActive(btnNextStep.Get(), true);
    // A DisableNextStep received on the previous page must not carry over to the next one.
    nextStepAllowed_ = true;
    OfferStepCommands(false);
    SetActive(btnUndoStep.Get(), false);
    if (cvPopupWin) GroupFade::Set(*cvPopupWin, 0, false);
    if (cvPinchtoZoom) cvPinchtoZoom->alpha = 0;
    if (cvSlice) GroupFade::Set(*cvSlice, 0, false);
}

void UIIngame::InitLevelHandler(const EventParam&) {
    ads_.LevelEntered();
    // The current stage may have changed since the last level, so the ad position and the title
    // are built again.
    adPosition = "level_" + LevelText();
    Reset();
    ShowLevelTitle();
}

void UIIngame::ShowTray(const std::shared_ptr<ItemInfoList>& list, Tray kind) {
    engine::Ref<UIIngame> self(this);
    tray_.Show(list, kind, [self](const std::shared_ptr<ItemInfo>& choice, Tray chosenFrom) {
        if (self) self->OnChoice(choice, chosenFrom);
    });
}

// A locked choice posts nothing yet: it leads to the reward offer, and Unlocked applies it later.
// A free choice from a single tray is posted directly, while one from a multiple tray goes through
// MultipleClick, which also fades the tray out.
void UIIngame::OnChoice(const std::shared_ptr<ItemInfo>& choice, Tray kind) {
    SoundManager::Play("Button");
    if (!choice->isFree) {
        ShowRewardChoseItem(choice, kind);
        return;
    }
    if (kind == Tray::Single)
        Post(*this, EventID::SelectItemDone, choice);
    else
        MultipleClick(choice);
}

void UIIngame::SelectItemHandler(const EventParam& p) {
    const auto* ref = p.ItemListRef();
    if (!ref || !*ref) return;
    // This copy of the shared pointer keeps the list alive through the loop below, where the
    // posted event may run other handlers.
    const std::shared_ptr<ItemInfoList> list = *ref;
    ShowTray(list, Tray::Single);
    // The first choice shows at once, but a locked one is never given away: the first
    // free choice is applied instead.
    for (const auto& choice : *list)
        if (choice && choice->isFree) {
            // With choices that are locked, free and free, the second is posted and the loop
            // stops. If all are locked, nothing is posted and the tray opens without a selection.
            Post(*this, EventID::SelectItemDone, choice);
            break;
        }
    SetActive(btnNextStep.Get(), true);
    // Clears a block left from an earlier step, so a DisableNextStep meant for this step has to
    // arrive after this handler has run.
    AllowNextStep(true);
    OfferStepCommands(true);
    tray_.FadeIn();
    SetActive(pfSelectItem.Get(), false);
}

// An event without a list skips refilling the tray but still opens the step. Unlike the single
// tray, this one leaves nextStepAllowed_ as it stands: a block set by DisableNextStep lasts until
// a choice is reported done or EnableNextStep arrives.
void UIIngame::SelectMultipleItemHandler(const EventParam& p) {
    if (const auto* ref = p.ItemListRef(); ref && *ref) {
        const std::shared_ptr<ItemInfoList> list = *ref;
        ShowTray(list, Tray::Multiple);
    }
    SetActive(btnNextStep.Get(), true);
    OfferStepCommands(true);
    tray_.FadeIn();
    SetActive(pfSelectItem.Get(), false);
}

void UIIngame::MultipleClick(const std::shared_ptr<ItemInfo>& choice) {
    Post(*this, EventID::SelectMultipleItemDone, choice);
    // Only the tray goes away: stepOpen_ stays set, so next and undo remain on offer after the
    // pick.
    tray_.FadeOut();
}

void UIIngame::SelectItemDoneHandler(const EventParam& p) {
    // The cell is found from the item in the event, so the automatic first choice, a tap and an
    // unlock are all marked the same way.
    if (ItemInfo* choice = p.AsItem()) tray_.MarkSelected(*choice, Tray::Single);
}

void UIIngame::SelectMultipleItemDoneHandler(const EventParam& p) {
    ItemInfo* choice = p.AsItem();
    if (!choice) return;
    tray_.MarkSelected(*choice, Tray::Multiple);
    AllowNextStep(true);
}

void UIIngame::CanUndoHandler(const EventParam& p) {
    // Changes only whether undo is visible; whether it can be pressed follows stepOpen_.
    if (auto on = p.AsBool()) SetActive(btnUndoStep.Get(), *on);
}

void UIIngame::PinchtoZoomHandler(const EventParam& p) {
    auto on = p.AsBool();
    if (!on || !cvPinchtoZoom) return;
    engine::CanvasGroup& hint = *cvPinchtoZoom;
    auto& tweens = engine::Engine::Current().tweens();
    // Cancels the timer of an earlier hint, which is found through the target set below. Otherwise
    // a hint shown at 0 s and again at 3 s would vanish at 3.5 s instead of 6.5 s.
    tweens.Kill(hint);
    hint.alpha = *on ? 1.f : 0.f;
    if (!*on) return;
    // A hint, not a fixture: it goes by itself after a short look.
    engine::Ref<engine::CanvasGroup> shown(&hint);
    tweens
        .DelayedCall(kZoomHintSeconds,
                     [shown] {
                         if (shown) shown->alpha = 0;
                     })
        .SetTarget(hint);
}

void UIIngame::StartSliceHandler(const EventParam&) {
    if (!cvSlice) return;
    GroupFade::To(*cvSlice, 1, 0.25f);
    // Input is accepted at once, without waiting for the quarter-second fade to end.
    cvSlice->interactable = true;
    cvSlice->blocksRaycasts = true;
}

void UIIngame::DisableNextStepHandler(const EventParam&) {
    // The block counts only when the configuration forces steps; lifting it in
    // EnableNextStepHandler has no such condition.
    if (DataManager::Instance()->gameConfig.isForceStep) AllowNextStep(false);
}

void UIIngame::EnableNextStepHandler(const EventParam&) {
    AllowNextStep(true);
}

void UIIngame::OfferStepCommands(bool open) {
    stepOpen_ = open;
    RefreshStepButtons();
}

void UIIngame::AllowNextStep(bool allowed) {
    nextStepAllowed_ = allowed;
    RefreshStepButtons();
}

void UIIngame::RefreshStepButtons() {
    // Next needs both flags, undo only the open step. In an open step blocked by DisableNextStep,
    // the player can therefore undo but not go on.
    if (btnNextStep) btnNextStep->interactable = stepOpen_ && nextStepAllowed_;
    if (btnUndoStep) btnUndoStep->interactable = stepOpen_;
}

void UIIngame::LeaveStepOnScreen() {
    tray_.FadeOut();
    if (cvSlice) GroupFade::Set(*cvSlice, 0, false);
    // Disabling both commands also keeps a second press from posting NextStep or UndoStep again
    // before the level offers another tray.
    OfferStepCommands(false);
}

void UIIngame::ShowRewardChoseItem(const std::shared_ptr<ItemInfo>& choice, Tray kind) {
    engine::Ref<UIIngame> self(this);
    // The callback shares ownership of the choice, so the item outlives a tray that closes during
    // the video; the display itself is checked through the Ref.
    ads_.OfferReward(adPosition, LevelText(), [self, choice, kind] {
        if (self) self->Unlocked(choice, kind);
    });
}

void UIIngame::Unlocked(const std::shared_ptr<ItemInfo>& choice, Tray kind) {
    // The item is shared with the tray's list, so a later tap on it takes the free path in
    // OnChoice.
    choice->isFree = true;
    const bool multiple = kind == Tray::Multiple;
    // Applied only while its tray is on display: a step left meanwhile keeps the unlock
    // in its record, and the step now in play is not handed a choice of another.
    if (SelectItem* entry = tray_.CellOf(*choice)) {
        // Refilled after the flag has changed, so the cell is given the item in its unlocked
        // state.
        entry->FillData(choice, multiple);
        if (multiple)
            MultipleClick(choice);
        else
            Post(*this, EventID::SelectItemDone, choice);
    }
    // The unlock is the player's: it is stored now, not when the step closes.
    if (Level* page = LivePage()) page->SaveUnlockedChoice(*choice);
    // Stays empty when the choice's step has no entry in the name table.
    std::string stepName;
    for (auto [name, kindOfStep] : engine::EnumNames<Step>::values)
        if (kindOfStep == choice->step) stepName = name;
    auto current = DataManager::Instance()->CurrentStage();
    int watched = 0;
    // For a multiple tray the level number is used directly, but only up to 3: level 4 becomes 0
    // and is not logged.
    if (multiple) {
        watched = LevelNumber();
        if (watched > 3) watched = 0;
    } else if (current && current->name) {
        const std::string& name = *current->name;
        // Only "Level_1" to "Level_5" pass: "Level_4" gives 4, while "Level_6" is out of range and
        // "Level_12" has eight characters, so both leave 0. The size test must come first, because
        // it makes reading the seventh character valid.
        if (name.size() == 7 && name.starts_with("Level_") && name[6] >= '1' && name[6] <= '5')
            watched = name[6] - '0';
    }
    LogWatchedAds(watched, stepName);
}

void UIIngame::FinishLevelHandler(const EventParam& p) {
    // Reset has to run first: it shows the next-step button, which is hidden again below, and
    // closes the win popup, which is revealed at the end.
    Reset();
    // The page is finished: nothing is left to confirm until the next tray opens.
    SetActive(btnNextStep.Get(), false);
    // These counts stand when the event carries fewer than two integers; a single value is ignored
    // rather than combined with a default.
    int hearts = 130, likes = 230;
    if (const auto* values = p.AsInts(); values && values->size() >= 2) {
        hearts = (*values)[0];
        likes = (*values)[1];
    }
    if (cvPopupWin)
        WinCounters::Reveal(*cvPopupWin, heartText.Get(), likeText.Get(), hearts, likes);
}

void UIIngame::WinLevelHandler(const EventParam&) {
    // Reset hides both buttons, and FinishLevelHandler calls it, so WinLevel has to arrive after
    // FinishLevel for them to stay visible.
    SetActive(btnNext.Get(), true);
    SetActive(btnReplay.Get(), true);
    ads_.LevelWon(adPosition, LevelText());
}

void UIIngame::ShowLevelTitle() {
    if (!txtCurrentLevel) return;
    txtCurrentLevel->text =
        engine::LocaleText::ToUpper(Localized::Format("LevelNumber", LevelText()),
                                    engine::Localization::Global().CurrentLanguage());
}

void UIIngame::UpdateText() {
    ShowLevelTitle();
    if (!txtQuestion) return;
    txtQuestion->text = Localized::Text(currentHint);
    // The new text must be set before it is measured. A text of 400 by 60 gets a background of 550
    // by 100.
    if (bgText)
        bgText->sizeDelta = {txtQuestion->preferredWidth() + 150,
                             txtQuestion->preferredHeight() + 40};
}

}  // namespace game
