#pragma once
#include "engine/data/Fields.h"
#include "engine/ui/RectController.h"

namespace game {

// The part of the screen above the ad that is up (the banner, or the medium rectangle on
// the menus): popups centre in it and lists scroll in it, so no ad covers what the player
// must touch.
class AdRoom : public engine::RectController {
public:
    static void Describe(engine::Fields<AdRoom>&) {}

    void Control(engine::RectTransform& self, const engine::UiRect& parentRect) override;
};

}  // namespace game
