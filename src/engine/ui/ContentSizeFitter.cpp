/*
 * Replaces a rectangle's size with its preferred size on each axis set to fit, and keeps the
 * current size on the other.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::Fit(RectTransform& self) const {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    Vec2 want = LayoutUtility::PreferredSize(self);
    Vec2 size = self.rect().size();
    if (horizontalFit == FitMode::PreferredSize) size.x = want.x;
    if (verticalFit == FitMode::PreferredSize) size.y = want.y;
    self.SetSize(size);
}

}  // namespace engine
