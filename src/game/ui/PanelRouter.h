#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/events/LazySingleton.h"

namespace game {

class UIAnimation;

// Every Screen and Popup panel that ever animated in this session, in order, and the
// latest of each.
struct PanelRegistry {
    std::vector<engine::Ref<UIAnimation>> listScreen;
    std::vector<engine::Ref<UIAnimation>> listPopup;
    engine::Ref<UIAnimation> CurScreen;
    engine::Ref<UIAnimation> CurPopup;
};

// Runs the panels' show and hide requests frame by frame. A hidden panel cannot run its
// own routines, so they run here, on an object of the router's own made on first use:
// panels show whether or not the scene has a UIManager.
class PanelRouter : public LazySingleton<PanelRouter> {
public:
    static PanelRegistry& Registry();
    // Starts `routine` on the router. When the router cannot run it (its object was
    // switched off), the request is logged as an error and dropped.
    static engine::RoutineHandle Run(engine::Routine routine);
    // Requests a hide of every registered popup, then every screen, and calls
    // `actionOnDone` at once, without waiting for them.
    static void HideAll(const std::function<void()>& actionOnDone);
};

}  // namespace game
