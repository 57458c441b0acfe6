#pragma once
#include "engine/core/Time.h"

namespace engine {

class TweenManager {
public:
    void Advance(const TimeState& time);
    void Clear();
};

}  // namespace engine
