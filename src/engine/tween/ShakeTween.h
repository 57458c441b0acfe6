#pragma once
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a shake looks like; `vibrato` is the number of swings per second and
// `randomness` (degrees, 0..180) how far each swing may stray from straight back.
struct ShakeSettings {
    Vec3 strength{1, 1, 0};
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;  // whole units only
    bool fadeOut = true;    // swings shrink to nothing by the end
};

// Shakes a transform's local position about where it stood at the start, in the xy plane,
// and leaves it back there at the end.
class ShakeTween final : public Tween {
public:
    ShakeTween(Transform& target, float seconds, const ShakeSettings& settings,
               std::mt19937& random);

protected:
    void Begin() override;
    void Apply(float eased, int loop) override;

private:
    Transform* target_;          // the tween's target: touched only while it lives
    std::vector<Vec3> offsets_;  // the swing points, first and last at rest
    bool snapping_;
    Vec3 origin_;
};

}  // namespace engine
