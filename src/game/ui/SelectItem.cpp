/*
 * Copies a choice's name, thumbnail, lock and highlight state into the entry's widgets, skipping
 * unset widgets; until a choice has been given it changes nothing.
 */
#include "game/ui/SelectItem.h"

#include "engine/core/GameObject.h"

namespace game {

void SelectItem::FillData(std::shared_ptr<ItemInfo> _info, bool isMultiple) {
    if (_info) info = std::move(_info);
    if (!info) return;
    if (button) button->gameObject().name(info->name);
    if (thumbnail) thumbnail->sprite = info->thumbnail;
    if (rewardVideo) rewardVideo->SetActive(!info->isFree);
    if (selected) selected->SetActive(info->isSelected && !isMultiple);
}

}  // namespace game
