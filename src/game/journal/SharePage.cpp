/*
 * Joins the album folder and the page's picture name into a path, hands it to the platform's
 * picture service with a name made from the level and the present time, and shows a toast for
 * either outcome.
 */
#include "game/journal/SharePage.h"

#include <ctime>
#include <filesystem>

#include "engine/services/IPictures.h"
#include "engine/services/Services.h"
#include "game/journal/FinishedPage.h"
#include "game/ui/Localized.h"
#include "game/ui/UIToast.h"

namespace game {

bool SharePage(const Album::Page& page) {
    engine::SharedPicture shared =
        engine::Services::Pictures().Share(std::filesystem::path(Album::Folder()) / page.picture,
                                           PictureName(page.level, std::time(nullptr)));
    if (!shared) {
        UIToast::ShowError(Localized::Text("PictureNotSaved"));
        return false;
    }
    UIToast::ShowNotice(Localized::Text("PictureSavedIn") + "\n" + shared.where);
    return true;
}

}  // namespace game
