#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "game/events/BusHandlerTable.h"
#include "game/events/EventParam.h"

namespace game {

// "Save picture" on the win popup: it shows once the finished page is in the album and
// hands that picture to the player through the platform (a desktop writes it into the
// pictures folder, a phone would share it), and a toast tells where it went. It sits on
// an object that stays active; `button` is the button it shows and hides.
// Prefab fields: button.
class SavePictureButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    static void Describe(engine::Fields<SavePictureButton>& f) {
        f("button", &SavePictureButton::button);
    }

    // Hands the album's newest page to the player; false when there was none to hand.
    bool Save();

    void InitLevelHandler(const EventParam& param);
    void WinLevelHandler(const EventParam& param);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static const BusHandlerTable<SavePictureButton>& BusHandlers();
    // Shows the button once the album's newest page is no longer `before`.
    engine::Routine ShowOnceKept(std::string before);
    void Show(bool shown);

    std::string newestAtStart_;  // the album's newest picture when the level began
};

}  // namespace game
