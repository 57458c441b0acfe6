/*
 * Fills the HUD's strip with pooled cells and fades it in and out. The tray has no state besides
 * its reference to the HUD, which owns the cells, the list and the canvas group. Show stores the
 * new list last, because ScrollRule compares it with the one still stored.
 */
#include "game/ui/ChoiceTray.h"

#include "engine/core/GameObject.h"
#include "game/ui/GroupFade.h"
#include "game/ui/SelectItem.h"
#include "game/ui/UIIngame.h"
#include "game/util/ObjectPoolExtensions.h"

namespace game {

void ChoiceTray::Show(const std::shared_ptr<ItemInfoList>& list, Kind kind, OnChoice onChoice) {
    Rebuild(list, kind, onChoice);
    ScrollRule(*list);
    hud_.currentListItem = list;
}

void ChoiceTray::Rebuild(const std::shared_ptr<ItemInfoList>& list, Kind kind,
                         const OnChoice& onChoice) {
    for (auto& cell : hud_.listSelectItem)
        if (cell) ObjectPoolExtensions::Recycle(*cell);
    hud_.listSelectItem.clear();
    if (!hud_.pfSelectItem) return;
    for (const auto& choice : *list) {
        if (!choice) continue;
        SelectItem* cell = ObjectPoolExtensions::Spawn(*hud_.pfSelectItem, hud_.tfSelect.Get());
        if (!cell) continue;
        cell->FillData(choice, kind == Kind::Multiple);
        if (cell->button) {
            // A pooled cell may still carry the listener of its last use, and a tap would then run
            // both.
            cell->button->onClick.RemoveAllListeners();
            cell->button->onClick.AddListener(hud_,
                                              [onChoice, choice, kind] { onChoice(choice, kind); });
        }
        hud_.listSelectItem.emplace_back(cell);
    }
}

void ChoiceTray::ScrollRule(const ItemInfoList& list) {
    const auto& shown = hud_.currentListItem;
    // Both lists need a first choice, and those must share a step; an empty list sends the strip
    // back to its start.
    bool sameStep = shown && !shown->empty() && !list.empty() && shown->front() && list.front() &&
                    shown->front()->step == list.front()->step;
    if (!sameStep && hud_.srSelect) hud_.srSelect->horizontalNormalizedPosition(0);
}

void ChoiceTray::FadeIn() {
    if (!hud_.cvPopupSelect) return;
    // The callback holds its own Ref and tests it, because the group may be gone when the fade
    // ends.
    engine::Ref<engine::CanvasGroup> tray = hud_.cvPopupSelect;
    GroupFade::To(*tray, 1, 0.25f, [tray] {
        if (tray) GroupFade::Set(*tray, tray->alpha, true);
    });
}

void ChoiceTray::FadeOut() {
    if (!hud_.cvPopupSelect) return;
    engine::Ref<engine::CanvasGroup> tray = hud_.cvPopupSelect;
    // Half the time of the fade in; the group is handed false only once it has faded out.
    GroupFade::To(*tray, 0, 0.125f, [tray] {
        if (tray) GroupFade::Set(*tray, tray->alpha, false);
    });
}

void ChoiceTray::Hide() {
    if (hud_.cvPopupSelect) GroupFade::Set(*hud_.cvPopupSelect, 0, false);
}

void ChoiceTray::MarkSelected(const ItemInfo& choice, Kind kind) {
    for (auto& cell : hud_.listSelectItem) {
        if (!cell || !cell->info) continue;
        // Matched by the cell object's name, whereas CellOf looks for the very same choice object.
        cell->info->isSelected = cell->gameObject().name() == choice.name;
        cell->FillData(nullptr, kind == Kind::Multiple);
    }
}

SelectItem* ChoiceTray::CellOf(const ItemInfo& choice) const {
    // Compares addresses, so an equal choice from another list is not found.
    for (const auto& cell : hud_.listSelectItem)
        if (cell && cell->info.get() == &choice) return cell.Get();
    return nullptr;
}

}  // namespace game
