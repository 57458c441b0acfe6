/*
 * Maps linear progress to eased progress with one formula per Ease value. Evaluate clamps its
 * input, then computes the curve in place or hands it to the power and bounce helpers. Nothing is
 * stored between calls, so a tween can be evaluated at any time in any order.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    // Four parabolas joined where they reach 1. Because n equals d * d, the first gives exactly 1
    // at t = 1 / d; each later one is shifted to its own low point, 0.75, 0.9375 and then
    // 0.984375, so the dips get shallower.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Whole powers by multiplication: std::pow was the slowest part of a frame of tweens.
float Pow(float x, int n) {
    // Needs n of at least 1, as the result starts out as x itself.
    float r = x;
    while (--n > 0) r *= x;
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    // The ease-in curve turned around: for n = 2, t = 0.5 gives 1 - 0.25 = 0.75.
    return 1 - Pow(1 - t, n);
}
// Mirrors an ease-in power curve into the in-out form.
float InOutPow(float t, int n) {
    // Both halves meet at 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1
    // - 0.25 / 2 = 0.875.
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The circular curves depend on this clamp: beyond 1 the root in InCirc would be taken of a
    // negative number.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The power alone would start at 2^-10, about 0.001, so 0 is answered exactly; OutExpo
            // does the same at 1.
            return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2
                            : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // Dips to about -0.1 near t = 0.42 before rising, so callers must accept values
            // outside 0..1.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float c = kBackInOut;
            if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
            float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InElastic:
            // The ends are returned as they are, because the decaying sine is not exactly 0 at the
            // start.
            if (t == 0 || t == 1) return t;
            return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * s) / 2
                            : (std::pow(2.f, -20 * t + 10) * s) / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height, the first one
            // reversed.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no case, which then acts as Linear.
    return t;
}

}  // namespace engine
