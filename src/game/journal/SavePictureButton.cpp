/*
 * Waits after a win until the album's newest picture changes and then reveals the button that
 * shares it. InitLevelHandler notes that picture's name when a level begins, and WinLevelHandler
 * starts a coroutine that loads the album again and again to compare. The name is the only sign of
 * a new page, so it must be noted before the win.
 */
#include "game/journal/SavePictureButton.h"

#include "engine/core/GameObject.h"
#include "game/data/Album.h"
#include "game/journal/SharePage.h"

namespace game {

namespace {
constexpr double kLookSeconds = 0.1;
constexpr double kGiveUpSeconds = 3;

std::string NewestPicture() {
    Album album = Album::Load();
    return album.pages().empty() ? std::string() : album.pages().front().picture;
}

}  // namespace

const BusHandlerTable<SavePictureButton>& SavePictureButton::BusHandlers() {
    static const BusHandlerTable<SavePictureButton> table{
        {EventID::InitLevel, &SavePictureButton::InitLevelHandler},
        {EventID::WinLevel, &SavePictureButton::WinLevelHandler},
    };
    return table;
}

void SavePictureButton::Awake() {
    if (button) button->onClick.AddListener(*this, [this] { Save(); });
    Show(false);
}

void SavePictureButton::OnEnable() {
    BusHandlers().Register(*this);
}
void SavePictureButton::OnDisable() {
    BusHandlers().Remove(*this);
}

void SavePictureButton::Show(bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void SavePictureButton::InitLevelHandler(const EventParam& /*param*/) {
    // Ends a wait left from the level before, which could otherwise show the button during this
    // one.
    StopAllCoroutines();
    Show(false);
    newestAtStart_ = NewestPicture();
}

void SavePictureButton::WinLevelHandler(const EventParam& /*param*/) {
    StopAllCoroutines();
    StartCoroutine(ShowOnceKept(newestAtStart_));
}

engine::Routine SavePictureButton::ShowOnceKept(std::string before) {
    // Steps of 0.1 s up to 3 s make about 30 looks; after that the button stays hidden.
    for (double waited = 0; waited < kGiveUpSeconds; waited += kLookSeconds) {
        co_await engine::WaitRealtime{kLookSeconds};
        if (NewestPicture() != before) {
            Show(true);
            co_return;
        }
    }
}

bool SavePictureButton::Save() {
    Album album = Album::Load();
    return !album.pages().empty() && SharePage(album.pages().front());
}

}  // namespace game
