#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children top to bottom. Prefab fields as HorizontalLayoutGroup.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Describe(Fields<VerticalLayoutGroup>& f) { DescribeRowOrColumn(f); }
};

}  // namespace engine
