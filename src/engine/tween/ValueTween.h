#pragma once
#include <type_traits>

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

// Runs a float, Vec3 or Color from the value read at the start towards an end; the
// derived class says how the value is read and written.
template <class T>
class ValueTween : public Tween {
public:
    ValueTween(T end, TweenEnd mode) : end_(end), mode_(mode) {}

protected:
    virtual T Read() = 0;
    virtual void Write(T value) = 0;

    void Begin() final {
        start_ = Read();
        T end = end_;
        if (mode_ == TweenEnd::Relative) end = TweenMix(start_, end_, 1);
        if constexpr (std::is_same_v<T, Vec3>) {
            if (mode_ == TweenEnd::Angles)
                end = start_ + Vec3{DeltaAngle(start_.x, end_.x), DeltaAngle(start_.y, end_.y),
                                    DeltaAngle(start_.z, end_.z)};
        }
        change_ = TweenChange(start_, end);
    }
    void Apply(float eased, int loop) final {
        // Only incremental loops build on the loops before.
        float k = loopType == LoopType::Incremental ? eased + static_cast<float>(loop) : eased;
        Write(TweenMix(start_, change_, k));
    }

private:
    T end_;
    TweenEnd mode_;
    T start_{};
    T change_{};
};

}  // namespace engine
