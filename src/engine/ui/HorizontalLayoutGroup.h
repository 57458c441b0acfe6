#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children left to right. Prefab fields: padding ([left, right, top, bottom]), spacing,
// childAlignment, childControlWidth, childControlHeight, childForceExpandWidth,
// childForceExpandHeight.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Describe(Fields<HorizontalLayoutGroup>& f) { DescribeRowOrColumn(f); }
};

}  // namespace engine
