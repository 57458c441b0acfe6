#pragma once
#include "engine/services/IAdNetwork.h"
#include "engine/ui/RectController.h"

namespace engine {

class RectTransform;

// The strip along the bottom of the screen that a banner or a medium rectangle takes, in
// units of a 1080x1920 canvas scaler that matches width and height halfway (the height
// alone on a screen wider than that, as the game's interface does). The ad draws
// inside it; the screens that show it lay out in the rest, so nothing the player must
// touch is ever under an ad.
namespace AdBand {

inline constexpr float kBannerHeight = 160;
inline constexpr float kMRecHeight = 820;
// A wide window keeps most of its height for the screen: the rectangle shrinks instead.
inline constexpr float kMRecMaxShare = 0.42f;

// The band's height in a canvas `canvasHeight` units tall; 0 for the full-screen formats.
float Height(AdFormat format, float canvasHeight);

// Stretches `rect` across a parent `parentHeight` units tall, over the band (`aboveBand`
// false) or over the rest above it (`aboveBand` true).
void Place(RectTransform& rect, AdFormat format, bool aboveBand, float parentHeight);

}  // namespace AdBand

// Keeps its rectangle on the band of `format` (or above it) as the window changes shape.
class AdBandRect : public RectController {
public:
    AdFormat format = AdFormat::Banner;
    bool aboveBand = false;

    void Control(RectTransform& self, const UiRect& parentRect) override;
};

}  // namespace engine
