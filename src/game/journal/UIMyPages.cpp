/*
 * Shows the album as a book and keeps the caption in step with the sheet on top. Show loads the
 * album and fills the book from it; Update then asks the book for its current sheet, and Caption
 * rewrites the texts only when that differs from captioned_. The sheet number is also the index
 * into album_, so book and album_ must come from the same load.
 */
#include "game/journal/UIMyPages.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/kit/Localization.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/journal/SharePage.h"
#include "game/ui/ButtonPosts.h"
#include "game/ui/Localized.h"

namespace game {
namespace {

// "Level 3" for a page of the catalogue's Level_3; the page's own name when the
// catalogue has no such level.
std::string LevelTitle(const std::string& name) {
    for (const auto& entry : DataManager::Instance()->stagesAsset.list)
        if (entry && entry->name == name)
            return Localized::Format("LevelNumber", std::to_string(entry->level));
    return name;
}

}  // namespace

void UIMyPages::Start() {
    PostOnClick(*this, btnBack.Get(), EventID::HideMyPages, [] { SoundManager::Play("Button"); });
    if (btnSavePicture)
        btnSavePicture->onClick.AddListener(*this, [this] {
            // Looked up at the click, so it is the page on top at that moment.
            if (const Album::Page* page = PageShown()) SharePage(*page);
        });
    // Marks the caption as stale, so the next Update writes it in the new language.
    engine::Localization::Global().LocalizationChanged.AddListener(*this,
                                                                   [this] { captioned_ = -1; });
}

void UIMyPages::Show(std::function<void()> onDone) {
    album_ = Album::Load();
    const bool empty = album_.pages().empty();
    if (emptyLine) emptyLine->SetActive(empty);
    if (pageParts) pageParts->SetActive(!empty);
    if (book) book->Fill(album_.pages());
    // The same sheet number may now mean another page, so the old caption must not stand.
    captioned_ = -1;
    Caption();
    UICore::Show(std::move(onDone));
}

const Album::Page* UIMyPages::PageShown() const {
    const int sheet = book ? book->currentSheet() : 0;
    // With three pages, sheet 3 gives none.
    if (sheet < 0 || sheet >= static_cast<int>(album_.pages().size())) return nullptr;
    return &album_.pages()[static_cast<std::size_t>(sheet)];
}

void UIMyPages::Update() {
    Caption();
}

void UIMyPages::Caption() {
    const int sheet = book ? book->currentSheet() : 0;
    if (sheet == captioned_) return;
    captioned_ = sheet;
    const Album::Page* page = PageShown();
    if (txtLevel) txtLevel->text = page ? LevelTitle(page->level) : std::string();
    if (txtDate) txtDate->text = page ? page->date : std::string();
}

}  // namespace game
