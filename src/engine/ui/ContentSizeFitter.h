#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

class RectTransform;

enum class FitMode { Unconstrained, PreferredSize };

template <>
struct EnumNames<FitMode> {
    static constexpr std::array<std::pair<std::string_view, FitMode>, 2> values{
        {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}}};
};

// Sizes its own RectTransform to its content's preferred size (a layout group's children,
// a text's lines, an image's sprite) on the axes it fits, at every canvas update.
// Prefab fields: horizontalFit, verticalFit.
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void Describe(Fields<ContentSizeFitter>& f) {
        f("horizontalFit", &ContentSizeFitter::horizontalFit)("verticalFit",
                                                              &ContentSizeFitter::verticalFit);
    }

    void Fit(RectTransform& self) const;
};

}  // namespace engine
