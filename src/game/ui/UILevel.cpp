/*
 * Fills one cell of the level list from the catalogue, the album and the thumbnails, and starts
 * its level on a press. FillData stores the index that GoToLevel later selects, so the cell must
 * be filled before it is pressed. A locked entry disables the button.
 */
#include "game/ui/UILevel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/data/Album.h"
#include "game/data/DataManager.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/flow/ThumbnailManager.h"
#include "game/ui/Localized.h"

namespace game {

void UILevel::Awake() {
    if (!btn) return;
    engine::Ref<UILevel> self(this);
    btn->onClick.AddListener(*this, [self] {
        if (self) self->GoToLevel();
    });
}

void UILevel::FillData(std::int32_t i, const ThumbnailManager& thumbnails, const Album& album) {
    index = i;
    auto entry = DataManager::Instance()->stagesAsset.StageStatus(i);
    // StageStatus falls back to the first entry; a cell past the catalogue shows nothing.
    if (!entry || entry->index != i) {
        gameObject().SetActive(false);
        return;
    }
    // Shows the cell again if an earlier fill had hidden it.
    gameObject().SetActive(true);
    bool locked = !entry->isUnlocked;
    if (iconLock) iconLock->SetActive(locked);
    if (imgLock) imgLock->SetActive(locked);
    if (btn) btn->interactable = !locked;
    if (text) text->text = Localized::Format("LevelNumber", std::to_string(entry->level));
    const std::string name = entry->name.value_or("");
    const Album::Page* mine = album.LatestOf(name);
    if (myPageMark) myPageMark->SetActive(mine && !locked);
    // The player's own page comes before the stock thumbnail; with neither, the image keeps the
    // sprite it had.
    if (img) {
        if (mine)
            img->sprite = Album::PictureSprite(mine->thumbnail);
        else if (auto sprite = thumbnails.getSpriteByLevel(name))
            img->sprite = *sprite;
        img->gameObject().SetActive(!locked);
    }
}

void UILevel::GoToLevel() {
    // The stage is selected first, because UIIngame reads the current stage when it handles
    // InitLevel.
    DataManager::Instance()->stagesAsset.StageSelect(index);
    EventDispatcherExtension::PostEvent(*this, EventID::HideListLevel);
    EventDispatcherExtension::PostEvent(*this, EventID::InitLevel);
    SoundManager::Play("Button");
}

}  // namespace game
