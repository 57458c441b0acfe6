#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Album.h"
#include "game/journal/JournalBook.h"
#include "game/ui/UICore.h"

namespace game {

// My pages: the pages the player finished, kept in the album, as a journal to leaf
// through, newest first, with the page's level and date under it and "Save picture" for
// the page on top. Until the first win it shows only a line that says so. Every show reads
// the album again.
// Prefab fields: btnBack, btnSavePicture, book, txtLevel, txtDate, emptyLine, pageParts.
class UIMyPages : public UICore {
public:
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnSavePicture;
    engine::Ref<JournalBook> book;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtDate;
    engine::Ref<engine::GameObject> emptyLine;  // shown while the album is empty
    engine::Ref<engine::GameObject> pageParts;  // the book and what goes with a page

    static void Describe(engine::Fields<UIMyPages>& f) {
        f("btnBack", &UIMyPages::btnBack)("btnSavePicture", &UIMyPages::btnSavePicture)(
            "book", &UIMyPages::book)("txtLevel", &UIMyPages::txtLevel)(
            "txtDate", &UIMyPages::txtDate)("emptyLine", &UIMyPages::emptyLine)(
            "pageParts", &UIMyPages::pageParts);
    }

    // Reads the album again and shows the screen played back.
    void Show(std::function<void()> onDone) override;
    const Album& album() const { return album_; }
    // The page on top, or none.
    const Album::Page* PageShown() const;

    void Start() override;
    void Update() override;

private:
    void Caption();

    Album album_;
    int captioned_ = -1;  // the sheet the caption tells of
};

}  // namespace game
