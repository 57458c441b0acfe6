#pragma once
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"

// An engine stepped at a fixed 1/80 s, with one object to animate.
struct TweenTestWorld {
    static constexpr float kDt = 1.f / 80.f;

    engine::Engine engine;
    engine::GameObject& object = engine::GameObject::Create("target");
    engine::Transform& t = object.transform();

    engine::TweenManager& tweens() { return engine.tweens(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // Steps whole frames covering `seconds`.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }
};
