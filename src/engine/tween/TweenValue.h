#pragma once
#include "engine/core/Math.h"

namespace engine {

// The arithmetic a tween needs of the types it animates: start + change × k.
inline float TweenMix(float start, float change, float k) {
    return start + change * k;
}
inline Vec3 TweenMix(Vec3 start, Vec3 change, float k) {
    return start + change * k;
}
inline Color TweenMix(Color start, Color change, float k) {
    return {start.r + change.r * k, start.g + change.g * k, start.b + change.b * k,
            start.a + change.a * k};
}

inline float TweenChange(float from, float to) {
    return to - from;
}
inline Vec3 TweenChange(Vec3 from, Vec3 to) {
    return to - from;
}
inline Color TweenChange(Color from, Color to) {
    return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
}

}  // namespace engine
