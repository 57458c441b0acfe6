#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Slider.h"

namespace game {

// The loading splash: a progress bar over the game's title art. The router runs it.
// Prefab fields: sld, warning.
class UISplash : public engine::Component {
public:
    engine::Ref<engine::Slider> sld;
    engine::Ref<engine::GameObject> warning;  // scene content the code leaves alone

    static void Describe(engine::Fields<UISplash>& f) {
        f("sld", &UISplash::sld)("warning", &UISplash::warning);
    }

    void Setpercent(float percent) {
        if (sld) sld->SetValueWithoutNotify(percent);
    }
};

}  // namespace game
