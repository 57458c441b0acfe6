#pragma once
#include <functional>
#include <utility>

#include "engine/tween/ValueTween.h"

namespace engine {

// Animates any float, Vec3 or Color reached through a getter and a setter.
template <class T>
class PropertyTween final : public ValueTween<T> {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PropertyTween(Getter getter, Setter setter, T end, TweenEnd mode)
        : ValueTween<T>(end, mode), getter_(std::move(getter)), setter_(std::move(setter)) {}

protected:
    T Read() override { return getter_(); }
    void Write(T value) override { setter_(value); }

private:
    Getter getter_;
    Setter setter_;
};

}  // namespace engine
