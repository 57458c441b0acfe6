#pragma once
#include <optional>
#include "engine/core/Signal.h"

#include "engine/core/Ref.h"
#include "engine/pagecurl/PageCurlBook.h"
#include "game/audio/GestureSound.h"
#include "game/audio/SoundName.h"

namespace game {

// A peelable sticker or a tearable strip: the engine's page curl with what the game adds.
// While a sheet is dragged its sound follows the finger's speed; it stops when the turn
// completes or falls back. A completed turn posts CurlSuccess. The red guides (the first
// child of the first sheet's front, and a last child named "redLines") show exactly while
// the sheet can be dragged.
// Prefab fields: those of PageCurlBook, soundName.
class CurlBook : public engine::PageCurlBook {
public:
    SoundName soundName = SoundName::Peel_paper;
    engine::Ref<engine::Transform> redPieces;
    engine::Ref<engine::Transform> redLines;

    static void Describe(engine::Fields<CurlBook>& f) {
        PageCurlBook::Describe(f);
        f("soundName", &CurlBook::soundName);
    }

    // A drag that turns the sheet, in its local space.
    struct Pull {
        engine::Vec2 from, to;
    };

    // The child "Image" of the first sheet's back, else of its front: where its picture sits.
    engine::Transform* FirstSheetImage() const;
    // The drag the red corner guide shows: down on the sheet by the guide, then along its
    // arrow far enough to turn the sheet. Without a guide, from the sheet's middle up and
    // to the left. None once every sheet is turned.
    std::optional<Pull> HintPull();

    // A finger has taken a sheet of some curl of this session (its first drag), and a
    // sheet let go fell back: the pointing hand stands aside meanwhile.
    static engine::Signal<>& Grabbed();
    static engine::Signal<>& FellBack();

    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    void OnCurlDragging() override;
    void OnTurnCompleted() override;
    void OnFallenBack() override;

private:
    void ShowGuides();
    GestureSound& Sound();

    std::optional<GestureSound> sound_;
    bool sounding_ = false;
};

}  // namespace game
