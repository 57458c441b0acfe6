#pragma once
#include <vector>

#include "engine/data/Fields.h"
#include "engine/pagecurl/PageCurlBook.h"
#include "game/data/Album.h"

namespace game {

// The journal of My pages: one sheet per kept page, newest on top, turned with the page
// curl (drag a corner), the arrow and page keys or the wheel: away from the player, down
// or right turns to an older page; up or left brings the newer one back. The oldest page
// stays: there is nothing under it. Each picture keeps its own proportions inside the
// sheet once its size is known.
// Prefab fields: those of PageCurlBook.
class JournalBook : public engine::PageCurlBook {
public:
    static void Describe(engine::Fields<JournalBook>& f) { PageCurlBook::Describe(f); }

    // Makes a sheet for each of `pages`, in order, and opens at the first.
    void Fill(const std::vector<Album::Page>& pages);
    // Turns to the next older page, or back to the newer one; false when there is none
    // or a turn is under way.
    bool TurnOlder();
    bool TurnNewer();

    void Update() override;

private:
    // Gives the pictures that may show now their own proportions.
    void FitShownPictures();

    engine::Ref<engine::Transform> sheets_;  // the holder of the sheets
    std::vector<bool> fitted_;
};

}  // namespace game
