/*
 * Finds the 2D colliders under a world point. OverlapPointAll gathers the colliders of the whole
 * scene, tests them in reverse order and lets the input hooks reorder the hits; OverlapPoint takes
 * the first. Both need a current World and a current InputSystem.
 */
#include "engine/input/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Collider2D.h"
#include "engine/input/InputSystem.h"

namespace engine {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world, bool includeTriggers) {
    std::vector<Collider2D*> all;
    for (auto& root : World::Current().scene().Roots()) root->GetComponentsInChildren(all);
    std::vector<Collider2D*> hits;
    // Walking backwards puts later objects first: they are drawn over earlier ones.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((includeTriggers || !(*it)->isTrigger) && (*it)->OverlapPoint(world))
            hits.push_back(*it);
    // The sort is stable, so hits that isAbove ranks as equal keep their later-first order.
    if (auto& above = InputSystem::Current().hooks.isAbove)
        std::stable_sort(hits.begin(), hits.end(),
                         [&](const Collider2D* a, const Collider2D* b) { return above(*a, *b); });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world, bool includeTriggers) {
    auto hits = OverlapPointAll(world, includeTriggers);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
