#include "engine/render/SizeBucket.h"

namespace engine {

int SizeBucket(int pixels) {
    constexpr int kSmallest = 16;
    constexpr int kLargest =
        1 << 24;  // far beyond any texture limit; keeps the ladder from overflowing
    if (pixels <= kSmallest) return kSmallest;
    if (pixels >= kLargest) return pixels;
    int octave = kSmallest;
    while (octave * 2 < pixels) octave *= 2;
    int step = octave / 4;
    return (pixels + step - 1) / step * step;
}

}  // namespace engine
