/*
 * Works out how tall the ad strip is and anchors a rectangle over it or over the remainder, which
 * AdBandRect repeats with its parent's height.
 */
#include "engine/services/AdBand.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::AdBand {

float Height(AdFormat format, float canvasHeight) {
    switch (format) {
        case AdFormat::Banner:
            return std::min(kBannerHeight, canvasHeight);
        case AdFormat::MRec:
            // At 1920 units the share gives 806.4 and wins; the fixed 820 applies only from about
            // 1953 units up.
            return std::min(kMRecHeight, canvasHeight * kMRecMaxShare);
        default:
            return 0;
    }
}

void Place(RectTransform& rect, AdFormat format, bool aboveBand, float parentHeight) {
    const float band = Height(format, parentHeight);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, aboveBand ? 1.f : 0.f};
    // Above the band the bottom edge is inset by its height; on the band the top edge is raised by
    // it.
    rect.offsetMin({0, aboveBand ? band : 0.f});
    rect.offsetMax({0, aboveBand ? 0.f : band});
}

}  // namespace engine::AdBand

namespace engine {

void AdBandRect::Control(RectTransform& self, const UiRect& parentRect) {
    AdBand::Place(self, format, aboveBand, parentRect.height);
}

}  // namespace engine
