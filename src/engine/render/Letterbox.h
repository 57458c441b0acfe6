#pragma once
#include "engine/render/Rect.h"

namespace engine {

// The largest rectangle of aspect `aspectW`:`aspectH` centred in an output of
// `outputW` x `outputH` pixels; the rest of the output is bars.
RectInt Letterbox(int outputW, int outputH, int aspectW, int aspectH);

}  // namespace engine
