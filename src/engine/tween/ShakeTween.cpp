/*
 * Draws a random path of offsets up front and plays it back around the position found when the
 * tween begins. Since the constructor fixes the path, every loop repeats the same swings and
 * seeking to a time gives the same offset again.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShakeTween::ShakeTween(Transform& target, float seconds, const ShakeSettings& s,
                       std::mt19937& random)
    : target_(&target), snapping_(s.snapping) {
    duration = seconds;
    ease = Ease::Linear;
    SetTarget(&target);
    // Ten swings per second over 0.5 seconds make 5 swings and 6 points. At least 2 swings leave
    // one point between the two at rest.
    int swings = std::max(2, static_cast<int>(std::lround(std::max(s.vibrato, 1) * seconds)));
    float stray = std::clamp(s.randomness, 0.f, 180.f);
    std::uniform_real_distribution<float> turn(-stray, stray);
    std::uniform_real_distribution<float> first(0.f, 360.f);
    offsets_.reserve(static_cast<std::size_t>(swings) + 1);
    offsets_.push_back({});
    float angle = first(random);
    for (int i = 1; i < swings; ++i) {
        // With 5 swings the fade scales the inner points by 0.8, 0.6, 0.4 and 0.2.
        float k = s.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(swings) : 1.f;
        float r = angle * kDeg2Rad;
        offsets_.push_back({std::cos(r) * s.strength.x * k, std::sin(r) * s.strength.y * k, 0});
        // Each swing heads roughly back the other way.
        angle += 180.f + turn(random);
    }
    offsets_.push_back({});
}

void ShakeTween::Begin() {
    origin_ = target_->localPosition();
}

void ShakeTween::Apply(float eased, int) {
    // Overshooting eases are clamped to stay within the points.
    float at = std::clamp(eased, 0.f, 1.f) * static_cast<float>(offsets_.size() - 1);
    // At the very end `at` is the last index, so the segment before it is used with a fraction of
    // 1.
    auto i = std::min(static_cast<std::size_t>(at), offsets_.size() - 2);
    Vec3 offset = Lerp(offsets_[i], offsets_[i + 1], at - static_cast<float>(i));
    // Rounds the offset, not the position, so a fractional origin stays fractional.
    if (snapping_) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    target_->localPosition(origin_ + offset);
}

}  // namespace engine
