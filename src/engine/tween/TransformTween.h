#pragma once
#include "engine/core/Transform.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Animates one property of a transform. Plain accessor functions instead of std::function
// keep a frame of thousands of these to a couple of cache lines each. The transform is
// the tween's target, so it is only touched while it lives (see Tween::Begin).
template <class T>
class TransformTween final : public ValueTween<T> {
public:
    using Get = T (*)(const Transform&);
    using Set = void (*)(Transform&, T);

    TransformTween(Transform& target, Get get, Set set, T end, TweenEnd mode)
        : ValueTween<T>(end, mode), target_(&target), get_(get), set_(set) {
        this->SetTarget(&target);
    }

protected:
    T Read() override { return get_(*target_); }
    void Write(T value) override { set_(*target_, value); }

private:
    Transform* target_;
    Get get_;
    Set set_;
};

}  // namespace engine
