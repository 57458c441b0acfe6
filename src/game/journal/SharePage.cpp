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
    engine::IPictures& pictures = engine::Services::Pictures();
    auto pixels = pictures.Read(std::filesystem::path(Album::Folder()) / page.picture);
    engine::SharedPicture shared =
        pixels ? pictures.Share(*pixels, PictureName(page.level, std::time(nullptr)))
               : engine::SharedPicture{};
    if (!shared) {
        UIToast::ShowError(Localized::Text("PictureNotSaved"));
        return false;
    }
    UIToast::ShowNotice(Localized::Text("PictureSavedIn") + "\n" + shared.where);
    return true;
}

}  // namespace game
