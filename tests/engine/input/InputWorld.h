#pragma once
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"

// An engine at 60 frames a second whose camera shows 100 screen pixels per world unit,
// with the world origin at the centre of a 540x960 play area and y up.
struct InputWorld {
    static constexpr float kDt = 1.f / 60.f;

    engine::Engine engine;
    engine::InputSystem& input = engine.input();
    engine::Input& raw = input.raw;

    InputWorld() {
        input.hooks.screenToWorld = [](engine::Vec2 s) {
            return engine::Vec2{(s.x - 270) / 100, (480 - s.y) / 100};
        };
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        return {world.x * 100 + 270, 480 - world.y * 100};
    }
};
