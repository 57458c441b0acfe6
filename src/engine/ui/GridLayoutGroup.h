#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumNames<GridConstraint> {
    static constexpr std::array<std::pair<std::string_view, GridConstraint>, 3> values{
        {{"Flexible", GridConstraint::Flexible},
         {"FixedColumnCount", GridConstraint::FixedColumnCount},
         {"FixedRowCount", GridConstraint::FixedRowCount}}};
};

// Children in equal cells, row by row from the top-left. Flexible fits as many columns as
// the width allows; the fixed constraints set the columns or the rows.
// Prefab fields: padding, childAlignment, cellSize, spacing, constraint, constraintCount.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    static void Describe(Fields<GridLayoutGroup>& f) {
        DescribeLayout(f);
        f("cellSize", &GridLayoutGroup::cellSize)("spacing", &GridLayoutGroup::spacing)(
            "constraint", &GridLayoutGroup::constraint)("constraintCount",
                                                        &GridLayoutGroup::constraintCount);
    }

    Vec2 PreferredSize(const RectTransform& self) const override;
    void Arrange(RectTransform& self) const override;

private:
    int Columns(int count, float innerWidth) const;
};

}  // namespace engine
