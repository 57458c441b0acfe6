#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/events/EventDispatcherExtension.h"

namespace game {

// Wires `button` (none: nothing) to post `id` for `owner`, then run `after` when given,
// for as long as the owner lives.
inline void PostOnClick(engine::Component& owner, engine::Button* button, EventID id,
                        std::function<void()> after = nullptr) {
    if (!button) return;
    button->onClick.AddListener(owner, [&owner, id, after = std::move(after)] {
        EventDispatcherExtension::PostEvent(owner, id);
        if (after) after();
    });
}

}  // namespace game
