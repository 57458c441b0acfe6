/*
 * Fits an aspect ratio into an output by keeping one side whole and shrinking the other.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace engine {

RectInt Letterbox(int outputW, int outputH, int aspectW, int aspectH) {
    if (outputW <= 0 || outputH <= 0 || aspectW <= 0 || aspectH <= 0) return {};
    // Compare in 64 bits: pixel sizes times aspect terms can pass 2^31.
    int w = outputW, h = outputH;
    // For 1920x1080 at 9:16, 30720 > 9720, so the height stays and w is 9720 / 16 = 607, with x at
    // 656.
    if (std::int64_t(outputW) * aspectH > std::int64_t(outputH) * aspectW)
        w = static_cast<int>(std::int64_t(outputH) * aspectW / aspectH);
    else
        h = static_cast<int>(std::int64_t(outputW) * aspectH / aspectW);
    // Extreme aspects can truncate a side to 0.
    w = std::max(w, 1);
    h = std::max(h, 1);
    return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

}  // namespace engine
