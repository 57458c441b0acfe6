#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

// Overrides what layout groups and fitters read from its object: a preferred size (a
// negative value keeps the measured one), or leaving the object out of its parent's layout.
// Prefab fields: ignoreLayout, preferredWidth, preferredHeight.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

    static void Describe(Fields<LayoutElement>& f) {
        f("ignoreLayout", &LayoutElement::ignoreLayout)(
            "preferredWidth", &LayoutElement::preferredWidth)("preferredHeight",
                                                              &LayoutElement::preferredHeight);
    }
};

}  // namespace engine
