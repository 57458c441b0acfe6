// The general tween helpers of UIAnimation.
#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAnimation.h"
#include "game/util/TransformExtend.h"

namespace game {
namespace {

using engine::Ease;

engine::TweenManager& Tweens() {
    return engine::Engine::Current().tweens();
}

// Each helper returns when this is false, before touching its target, so with a null target its
// onDone is never called. `utility` is the helper's name for the log.
bool HasTarget(const void* target, const char* utility) {
    if (target) return true;
    engine::Log::ErrorF("[UIAnimaion] {}: no target given", utility);
    return false;
}

// The image is the tween's target, which lets the Kill in DoAlpha find an earlier fade. Only alpha
// is written, so the tint is kept.
engine::TweenHandle FadeImage(engine::Image& image, float to, float duration) {
    engine::Image* i = &image;  // used only while the target lives
    return Tweens().To<float>(
        i, [i] { return i->color.a; }, [i](float a) { i->color.a = a; }, to, duration);
}

// `format` with `value` as its one argument; a format the label cannot take logs once
// and shows the plain number.
std::string FormatNumber(const std::string& format, int value) {
    try {
        // The format is parsed at run time and a bad one throws: "+{0}" with 12 gives "+12", while
        // "{1}" has no matching argument and falls back to "12".
        return fmt::vformat(format, fmt::make_format_args(value));
    } catch (const fmt::format_error& e) {
        engine::Log::ErrorF("[UIAnimaion] DoNumber: bad format \"{}\": {}", format, e.what());
        return std::to_string(value);
    }
}

}  // namespace

void UIAnimation::DoShakeScreen(engine::Transform* transform, float duration, float strength,
                                float delay, Callback onDone) {
    if (!HasTarget(transform, "DoShakeScreen")) return;
    TransformExtend::DoShakeScreen(engine::Ref<engine::Transform>(transform), duration, strength,
                                   delay, std::move(onDone));
}

void UIAnimation::DoScale(engine::Transform* transform, float scaleTo, float duration, float delay,
                          bool autoReverse) {
    if (!HasTarget(transform, "DoScale")) return;
    // DoScale, DoMoveZ and DoRotateZ each clear the transform's tweens first, so a later call
    // replaces an earlier one on the same transform instead of running beside it.
    Tweens().Kill(*transform, false);
    auto grow = Tweens().Scale(*transform, scaleTo, 0.35f * duration).SetEase(Ease::InCubic);
    if (!autoReverse) return;
    engine::Ref<engine::Transform> t(transform);
    grow.SetDelay(delay).OnComplete([t, duration] {
        // The way back ends at scale 1, not at the scale the transform had before. With a duration
        // of 1, growing takes 0.35 s and returning 0.65 s.
        if (t) Tweens().Scale(*t, 1.f, 0.65f * duration).SetEase(Ease::OutCubic);
    });
}

// The move starts at the transform's current local z; `from` is only where the return leg ends.
// With autoReverse a duration of 1 splits into 0.7 s out and 0.3 s back.
void UIAnimation::DoMoveZ(engine::Transform* transform, float from, float to, float duration,
                          float delay, bool autoReverse, Callback onDone) {
    if (!HasTarget(transform, "DoMoveZ")) return;
    Tweens().Kill(*transform, false);
    if (!autoReverse) {
        Tweens()
            .LocalMoveZ(*transform, to, duration)
            .SetEase(Ease::OutCubic)
            .SetDelay(delay)
            .OnComplete(std::move(onDone));
        return;
    }
    engine::Ref<engine::Transform> t(transform);
    Tweens()
        .LocalMoveZ(*transform, to, 0.7f * duration)
        .SetEase(Ease::InCubic)
        .SetDelay(delay)
        .OnComplete([t, from, duration, onDone] {
            // onDone belongs to the return leg, so it runs after both; if the transform is gone by
            // now, it does not run.
            if (t)
                Tweens()
                    .LocalMoveZ(*t, from, 0.3f * duration)
                    .SetEase(Ease::OutCubic)
                    .OnComplete(onDone);
        });
}

// The turn takes 0.7 of `duration`, so 1 gives 0.7 s after the delay.
void UIAnimation::DoRotateZ(engine::Transform* transform, float to, float duration, float delay,
                            Callback onDone) {
    if (!HasTarget(transform, "DoRotateZ")) return;
    Tweens().Kill(*transform, false);
    Tweens()
        .Rotate(*transform, {0, 0, to}, 0.7f * duration)
        .SetEase(Ease::InOutCubic)
        .SetDelay(delay)
        .OnComplete(std::move(onDone));
}

void UIAnimation::DoAlpha(engine::Image* image, float from, float to, float duration, float delay,
                          bool autoReverse, Callback onDone) {
    if (!HasTarget(image, "DoAlpha")) return;
    Tweens().Kill(*image, false);
    // Applied at once, so with autoReverse the image already shows `from` during the delay.
    image->color.a = from;
    if (!autoReverse) {
        FadeImage(*image, to, duration).SetEase(Ease::OutCubic).OnComplete(std::move(onDone));
        return;
    }
    engine::Ref<engine::Image> i(image);
    // As in DoMoveZ, 0.7 of the time goes out and 0.3 back, and onDone waits for the return.
    FadeImage(*image, to, 0.7f * duration)
        .SetEase(Ease::InCubic)
        .SetDelay(delay)
        .OnComplete([i, from, duration, onDone] {
            if (i) FadeImage(*i, from, 0.3f * duration).SetEase(Ease::OutCubic).OnComplete(onDone);
        });
}

void UIAnimation::DoNumber(engine::Text* text, int startValue, int endValue, std::string format,
                           float timeAnimationScale) {
    DoNumber(text, startValue, endValue, std::move(format), {}, {}, nullptr, timeAnimationScale);
}

void UIAnimation::DoNumber(engine::Text* text, int startValue, int endValue, std::string format,
                           std::string /*soundStart*/, std::string /*soundEnd*/, Callback onDone,
                           float timeAnimationScale) {
    if (!HasTarget(text, "DoNumber")) return;
    text->text = std::to_string(startValue);
    float seconds = static_cast<float>(endValue) * timeAnimationScale;
    // At scale 0.01, an endValue of 100 takes 1 s, 10 gives 0.1 and is raised to 0.25, and 500
    // gives 5 and is cut to 1.5. NaN is tested apart because std::clamp would let it through.
    seconds = std::isnan(seconds) ? 0.25f : std::clamp(seconds, 0.25f, 1.5f);
    engine::Ref<engine::Text> label(text);
    // The last number shown, kept behind a pointer so that it lasts from one tween step to the
    // next; the label is rewritten only when the whole number changes.
    auto shown = std::make_shared<int>(startValue);
    Tweens()
        .Value<float>(static_cast<float>(startValue), static_cast<float>(endValue), seconds,
                      [label, shown, format](float v) {
                          // floor matters below zero: a bare cast would turn -0.5 into 0, where
                          // floor gives -1.
                          int whole = static_cast<int>(std::floor(v));
                          if (whole == *shown || !label) return;
                          *shown = whole;
                          label->text = FormatNumber(format, whole);
                      })
        .SetTarget(*text)
        .OnComplete([label, format, endValue, onDone] {
            // Written from the int itself, since a float cannot hold every whole number above
            // 16777216 and the tween's last value could be slightly off.
            if (label) label->text = FormatNumber(format, endValue);
            // Called even when the label is gone, unlike the onDone of the two-leg helpers.
            if (onDone) onDone();
        });
}

}  // namespace game
