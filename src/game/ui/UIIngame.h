#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/events/EventParam.h"
#include "game/ui/ChoiceTray.h"
#include "game/ui/HudAds.h"
#include "game/ui/SelectItem.h"

namespace game {

// The heads-up display over the page: level caption, navigation, the tray of choices
// (ChoiceTray), next-step and undo, the cut panel, the pinch hint, the win popup with its
// counters (WinCounters) and the dimming before a between-steps interstitial (when it
// shows an ad is `HudAds`'s). The level and its steps post what it shows; its buttons post
// the player's commands.
// Prefab fields: see Describe.
class UIIngame : public engine::Component {
public:
    engine::Ref<engine::Text> txtCurrentLevel;
    engine::Ref<engine::Button> btnHome, btnListLevel, btnSetting, btnHint;
    engine::Ref<engine::Button> btnNext, btnReplay;
    engine::Ref<engine::CanvasGroup> cvPopupWin;
    engine::Ref<engine::Text> heartText, likeText;
    engine::Ref<engine::CanvasGroup> cvPopupSelect;
    engine::Ref<engine::Transform> tfSelect;
    engine::Ref<SelectItem> pfSelectItem;
    engine::Ref<engine::Button> btnNextStep, btnUndoStep;
    engine::Ref<engine::ScrollRect> srSelect;
    engine::Ref<engine::CanvasGroup> cvSlice;
    engine::Ref<engine::Button> btnRestartSlice, btnConfirmSlice;
    engine::Ref<engine::CanvasGroup> cvPinchtoZoom;
    engine::Ref<engine::Text> txtQuestion;
    engine::Ref<engine::RectTransform> bgText;
    engine::Ref<engine::CanvasGroup> cvInter;

    std::vector<engine::Ref<SelectItem>> listSelectItem;
    std::shared_ptr<ItemInfoList> currentListItem;
    std::string adPosition;
    std::string currentHint;

    static void Describe(engine::Fields<UIIngame>& f);

    void InitLevelHandler(const EventParam&);
    void SelectItemHandler(const EventParam&);
    void SelectItemDoneHandler(const EventParam&);
    void SelectMultipleItemHandler(const EventParam&);
    void SelectMultipleItemDoneHandler(const EventParam&);
    void CanUndoHandler(const EventParam&);
    void PinchtoZoomHandler(const EventParam&);
    void StartSliceHandler(const EventParam&);
    void DisableNextStepHandler(const EventParam&);
    void EnableNextStepHandler(const EventParam&);
    void FinishLevelHandler(const EventParam&);
    void WinLevelHandler(const EventParam&);

    void Reset();
    // The level's title in the top bar, in the language of the moment.
    void ShowLevelTitle();
    void UpdateText();
    // True while a rewarded video asked for by the tray has not reported.
    bool RewardPending() const { return ads_.RewardPending(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Tray = ChoiceTray::Kind;
    std::int32_t LevelNumber() const;
    std::string LevelText() const { return std::to_string(LevelNumber()); }
    // Fills the tray with `list`; a tapped cell is the player's choice.
    void ShowTray(const std::shared_ptr<ItemInfoList>& list, Tray kind);
    void OnChoice(const std::shared_ptr<ItemInfo>& choice, Tray kind);
    void MultipleClick(const std::shared_ptr<ItemInfo>& choice);
    // Next and undo are offered only while a step waits for the player: from its tray's
    // opening to the press of either.
    void OfferStepCommands(bool open);
    void AllowNextStep(bool allowed);
    void RefreshStepButtons();
    // Next or undo pressed: the step's tray and cut panel close until the level offers
    // the next tray.
    void LeaveStepOnScreen();
    void ShowRewardChoseItem(const std::shared_ptr<ItemInfo>& choice, Tray kind);
    void Unlocked(const std::shared_ptr<ItemInfo>& choice, Tray kind);
    void WireButtons();

    ChoiceTray tray_{*this};
    HudAds ads_;
    bool stepOpen_ = false;
    bool nextStepAllowed_ = true;  // by the level's EnableNextStep and DisableNextStep
};

}  // namespace game
