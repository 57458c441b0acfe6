/*
 * Builds the scrolling level grid and brings it up to date on each show. Show hands createButton
 * to the panel animation as a callback; createButton loads the album, creates or resizes the grid
 * and scrolls to the current level. The grid gets its cells from OnGetItemByRowColumn, which fills
 * them from the thumbnails loaded in Start and from that album.
 */
#include "game/ui/UIListLevel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/kit/Localization.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/ui/ButtonPosts.h"
#include "game/ui/UILevel.h"

namespace game {

void UIListLevel::Start() {
    thumbnails_ = ThumbnailManager::Load();
    PostOnClick(*this, btnBack.Get(), EventID::HideListLevel, [] { SoundManager::Play("Button"); });
    PostOnClick(*this, btnSetting.Get(), EventID::ShowSetting);
    if (auto* grid = levelGrid.Get()) {
        // One centred column when the cells are narrower than the grid.
        auto* rt = dynamic_cast<engine::RectTransform*>(&grid->transform());
        if (rt && grid->columns == 1)
            grid->paddingLeft = std::floor((rt->rect().width - grid->cellSize.x) * 0.5f);
    }
    engine::Localization::Global().LocalizationChanged.AddListener(*this, [this] {
        // Before the first show the grid has not been initialised, so there are no cells to
        // redraw.
        if (levelGrid && gridReady) levelGrid->RefreshAllShownItem();
    });
}

bool UIListLevel::CanGoBack() const {
    auto* data = DataManager::Instance();
    auto current = data->CurrentStage();
    // With 20 entries, back is hidden while level 20 is current; without a current stage it is
    // shown.
    return !current || current->level != static_cast<std::int32_t>(data->stagesAsset.list.size());
}

void UIListLevel::Show() {
    engine::Ref<UIListLevel> self(this);
    if (anim)
        anim->Show(
            [self] {
                if (self) self->createButton();
            },
            nullptr, true);
    if (btnBack) btnBack->gameObject().SetActive(CanGoBack());
}

void UIListLevel::createButton() {
    auto* grid = levelGrid.Get();
    if (!grid) return;
    auto* data = DataManager::Instance();
    const int count = static_cast<int>(data->stagesAsset.list.size());
    // Loaded before the grid is touched, because the cells filled below read album_.
    album_ = Album::Load();
    if (!gridReady) {
        engine::Ref<UIListLevel> self(this);
        grid->InitGridView(count, [self](engine::GridView& g, int item, int row, int column) {
            return self ? self->OnGetItemByRowColumn(g, item, row, column) : nullptr;
        });
        gridReady = true;
    } else if (grid->ItemCount() != count) {
        // Levels appended since the last show get cells too.
        grid->SetListItemCount(count);
    }
    for (std::int32_t index : data->needUpdateLevel) grid->RefreshItemByItemIndex(index);
    // The list is used up here, so the next show redraws only cells changed after this one.
    data->needUpdateLevel.clear();
    if (auto current = data->CurrentStage()) grid->MovePanelToItemIndex(current->index, 0);
}

engine::GameObject* UIListLevel::OnGetItemByRowColumn(engine::GridView& gridView, int itemIndex,
                                                      int, int) {
    engine::GameObject* cell = gridView.NewCell(kCellTemplate);
    if (!cell) return nullptr;
    if (auto* level = cell->GetComponent<UILevel>())
        level->FillData(itemIndex, thumbnails_, album_);
    return cell;
}

}  // namespace game
