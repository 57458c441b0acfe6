#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::Fit(RectTransform& self) const {
    // Width first: a wrapping text's height depends on it.
    if (horizontalFit == FitMode::PreferredSize)
        self.SetSize({LayoutUtility::PreferredSize(self).x, self.rect().height});
    if (verticalFit == FitMode::PreferredSize)
        self.SetSize({self.rect().width, LayoutUtility::PreferredSize(self).y});
}

}  // namespace engine
