#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/events/EventDispatcherExtension.h"

namespace game {

// Wires `button` (none: nothing) to post `id` for `owner`, then run `after` when given;
// the click does nothing once the owner is gone.
inline void PostOnClick(engine::Component& owner, engine::Button* button, EventID id,
                        std::function<void()> after = nullptr) {
    if (!button) return;
    engine::Ref<engine::Component> self(&owner);
    button->onClick.AddListener([self, id, after = std::move(after)] {
        if (!self) return;
        EventDispatcherExtension::PostEvent(*self, id);
        if (after) after();
    });
}

}  // namespace game
