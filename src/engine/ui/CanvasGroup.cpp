/*
 * Folds the enabled groups on an object and its ancestors into one Effect, from the topmost object
 * down.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Enter(const GameObject& object, Effect e) {
    for (const auto& c : object.Components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || g->IsDestroyed() || !g->enabled()) continue;
        // Drops what was gathered so far, before this group's own values apply: under alpha 0.5, a
        // group of 0.8 gives 0.8, not 0.4.
        if (g->ignoreParentGroups) e = {};
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
    }
    return e;
}

CanvasGroup::Effect CanvasGroup::Of(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &object; g; g = g->ParentObject()) chain.push_back(g);
    Effect e;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = Enter(**it, e);
    return e;
}

}  // namespace engine
