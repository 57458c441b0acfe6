#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

// Fades, locks or lets clicks through a whole subtree of the interface. Nested groups
// multiply their alpha and combine their flags, unless a group ignores its parents.
// Prefab fields: alpha, interactable, blocksRaycasts, ignoreParentGroups.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Describe(Fields<CanvasGroup>& f) {
        f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable)(
            "blocksRaycasts", &CanvasGroup::blocksRaycasts)("ignoreParentGroups",
                                                            &CanvasGroup::ignoreParentGroups);
    }

    // What the groups at and above `object` allow together.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Of(const GameObject& object);
    // The combined effect after entering `object` from a parent with `parent`.
    static Effect Enter(const GameObject& object, Effect parent);
};

}  // namespace engine
