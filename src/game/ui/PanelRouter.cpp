/*
 * Starts panel routines on the router's own object and passes a hide request on to each registered
 * panel; the registry comes from Session, so its users share one record.
 */
#include "game/ui/PanelRouter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/UIAnimation.h"

namespace game {

PanelRegistry& PanelRouter::Registry() {
    return Session<PanelRegistry>();
}

engine::RoutineHandle PanelRouter::Run(engine::Routine routine) {
    PanelRouter* router = Instance();
    if (!router->gameObject().activeInHierarchy()) {
        engine::Log::Error(
            "[PanelRouter] the router's object is switched off; a panel request "
            "is dropped");
        // The caller gets an empty handle, and callbacks held by the dropped routine do not run.
        return {};
    }
    return router->StartCoroutine(std::move(routine));
}

void PanelRouter::HideAll(const std::function<void()>& actionOnDone) {
    // Copies: a hide may register a panel as it starts.
    const PanelRegistry registry = Registry();
    for (const auto& list : {registry.listPopup, registry.listScreen})
        for (const auto& panel : list)
            if (panel) panel->Hide();
    if (actionOnDone) actionOnDone();
}

}  // namespace game
