#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnums.h"

namespace engine {

// Places the active children of its object (those a LayoutElement does not leave out)
// inside its rectangle less `padding`, aligned by `childAlignment`. It runs at every canvas
// update and owns its children's anchors, positions and (where it controls them) sizes.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    template <class O>
    static void DescribeLayout(Fields<O>& f) {
        f("padding", &LayoutGroup::padding)("childAlignment", &LayoutGroup::childAlignment);
    }

    // The size the children need, padding included, in canvas units.
    virtual Vec2 PreferredSize(const RectTransform& self) const = 0;
    // Places the children inside `self`, whose size is final.
    virtual void Arrange(RectTransform& self) const = 0;

protected:
    std::vector<RectTransform*> LayoutChildren(const RectTransform& self) const;
    // Puts `child` with its top-left corner `fromTopLeft` (x right, y down) from the top-left
    // of its parent's rectangle, `size` big.
    static void Place(RectTransform& child, Vec2 fromTopLeft, Vec2 size);
};

}  // namespace engine
