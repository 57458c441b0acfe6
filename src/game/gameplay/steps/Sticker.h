#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/gameplay/steps/CurlBook.h"

namespace game {

// One sticker on the peel sheet: its curl, and what shows while it can or cannot be
// peeled. Setup finds them among its children by name.
class Sticker : public engine::Component {
public:
    engine::Ref<engine::GameObject> enableGO;   // "Enable": shown while peelable
    engine::Ref<engine::GameObject> disableGO;  // "Disable": shown while locked
    engine::Ref<CurlBook> sticker;              // on "Sticker"

    static void Describe(engine::Fields<Sticker>&) {}

    void Setup();
    // Locked: "Disable" shown and the curl switched off; unlocked the other way round.
    void Lock(bool isLock);
};

}  // namespace game
