#pragma once

namespace engine {

// The common easing curves. Each maps progress 0..1 to 0..1 at its ends; Back and
// Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of progress `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);

}  // namespace engine
