/*
 * Measures how a set of fingers moved, spread and turned between last frame and this one. The
 * measures rest on the mean position, taken from the same fingers once for each frame, and no
 * state is kept between calls.
 */
#include "engine/input/Gesture.h"

#include <cmath>

namespace engine {
namespace {

template <class Pick>
Vec2 Mean(std::span<const Finger* const> fingers, Pick pick) {
    if (fingers.empty()) return {};
    Vec2 sum;
    for (const Finger* f : fingers) sum += pick(*f);
    return sum / static_cast<float>(fingers.size());
}

Vec2 Now(const Finger& f) {
    return f.screenPosition;
}
Vec2 Last(const Finger& f) {
    return f.lastScreenPosition;
}

template <class Pick>
float Spread(std::span<const Finger* const> fingers, Pick pick) {
    // An empty set would divide by zero below; PinchRatio turns away fewer than two fingers before
    // it gets here.
    Vec2 c = Mean(fingers, pick);
    float sum = 0;
    for (const Finger* f : fingers) sum += (pick(*f) - c).Length();
    return sum / static_cast<float>(fingers.size());
}

// Screen y runs down; the player's anticlockwise is the angle with y up.
float AngleDegrees(Vec2 v) {
    // A vector pointing up the screen, such as (0, -10), gives 90.
    return std::atan2(-v.y, v.x) * kRad2Deg;
}

}  // namespace

Vec2 Gesture::ScreenCenter(std::span<const Finger* const> fingers) {
    return Mean(fingers, Now);
}

Vec2 Gesture::LastScreenCenter(std::span<const Finger* const> fingers) {
    return Mean(fingers, Last);
}

Vec2 Gesture::ScreenDelta(std::span<const Finger* const> fingers) {
    return ScreenCenter(fingers) - LastScreenCenter(fingers);
}

float Gesture::PinchRatio(std::span<const Finger* const> fingers) {
    if (fingers.size() < 2) return 1;
    float last = Spread(fingers, Last);
    float now = Spread(fingers, Now);
    // Fingers at x 100 and 300 that move to 50 and 350 go from a spread of 100 to 150, a ratio of
    // 1.5. When they all sit on one point the ratio has no meaning, so the scale stays 1.
    return last > 0 && now > 0 ? now / last : 1;
}

float Gesture::TwistDegrees(std::span<const Finger* const> fingers) {
    if (fingers.size() < 2) return 0;
    Vec2 c = ScreenCenter(fingers), lc = LastScreenCenter(fingers);
    float sum = 0;
    int counted = 0;
    for (const Finger* f : fingers) {
        Vec2 a = f->lastScreenPosition - lc, b = f->screenPosition - c;
        if (a.Length() <= 0 || b.Length() <= 0) continue;  // on the centre: no direction
        sum += DeltaAngle(AngleDegrees(a), AngleDegrees(b));
        ++counted;
    }
    return counted ? sum / static_cast<float>(counted) : 0;
}

}  // namespace engine
