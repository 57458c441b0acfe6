#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// How the end value is read at the start.
enum class TweenEnd {
    Absolute,  // the value given
    Relative,  // the start value plus the value given
    Angles,    // Euler angles reached the shortest way round (Vec3 only)
};

// Animates any float, Vec3 or Color reached through a getter and a setter.
template <class T>
class PropertyTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PropertyTween(Getter getter, Setter setter, T end, TweenEnd mode)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), mode_(mode) {}

protected:
    void Begin() override {
        start_ = getter_();
        T end = end_;
        if (mode_ == TweenEnd::Relative) end = TweenMix(start_, end_, 1);
        if constexpr (std::is_same_v<T, Vec3>) {
            if (mode_ == TweenEnd::Angles)
                end = start_ + Vec3{DeltaAngle(start_.x, end_.x), DeltaAngle(start_.y, end_.y),
                                    DeltaAngle(start_.z, end_.z)};
        }
        change_ = TweenChange(start_, end);
    }
    void Apply(float eased, int loop) override {
        // Only incremental loops build on the loops before.
        float k = loopType == LoopType::Incremental ? eased + static_cast<float>(loop) : eased;
        setter_(TweenMix(start_, change_, k));
    }

private:
    Getter getter_;
    Setter setter_;
    T end_;
    TweenEnd mode_;
    T start_{};
    T change_{};
};

}  // namespace engine
