#pragma once
#include "engine/tween/Tween.h"

namespace engine {

// A tween that writes nothing: a delayed call, or a call placed in a sequence.
class CallTween final : public Tween {
protected:
    void Apply(float, int) override {}
};

}  // namespace engine
