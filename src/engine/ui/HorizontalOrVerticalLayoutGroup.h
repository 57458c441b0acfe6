#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, `spacing` apart. A child keeps its own size on an axis
// unless the group controls that axis (then it gets its preferred size); force-expand
// shares the spare room among the children (their sizes if controlled, else their slots).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    template <class O>
    static void DescribeRowOrColumn(Fields<O>& f) {
        DescribeLayout(f);
        using G = HorizontalOrVerticalLayoutGroup;
        f("spacing", &G::spacing)("childControlWidth", &G::childControlWidth)(
            "childControlHeight", &G::childControlHeight)(
            "childForceExpandWidth", &G::childForceExpandWidth)("childForceExpandHeight",
                                                                &G::childForceExpandHeight);
    }

    Vec2 PreferredSize(const RectTransform& self) const override;
    void Arrange(RectTransform& self) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float ChildSize(const RectTransform& child, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }

    bool vertical_;
};

}  // namespace engine
