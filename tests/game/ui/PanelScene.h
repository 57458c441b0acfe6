#pragma once
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIManager.h"
#include "support/HeadlessWorld.h"
#include "support/UiBuild.h"

// A 1080 × 1920 canvas carrying the UIManager, and panels made on it. Frames are 50 ms,
// so a 0.25 s slide takes five frames.
struct PanelScene {
    HeadlessWorld w{0.05f};
    engine::RectTransform* canvas = nullptr;
    game::UIManager* manager = nullptr;

    PanelScene() {
        auto& c = uibuild::OverlayCanvas();
        canvas = dynamic_cast<engine::RectTransform*>(&c.transform());
        engine::Engine::Current().input().raw.viewportSize({1080, 1920});
        manager = &c.gameObject().AddComponent<game::UIManager>();
        w.Step();
    }

    // A 1080 × 800 panel sliding in and out at the bottom edge; hidden once it started.
    game::UIAnimation& Panel(
        const char* name, engine::Transform* parent = nullptr,
        game::UIAnimation::NavigationType nav = game::UIAnimation::NavigationType::None) {
        auto& rt = uibuild::Ui(name, parent ? parent : canvas, {1080, 800});
        auto& a = rt.gameObject().AddComponent<game::UIAnimation>();
        a.navigation = nav;
        a.animationIn = game::UIAnimation::Type::SlideIn;
        a.animationOut = game::UIAnimation::Type::SlideOut;
        a.startPos = game::UIAnimation::MovePosition::BottomScreenEdge;
        a.endPos = game::UIAnimation::MovePosition::BottomScreenEdge;
        w.Step();
        return a;
    }
};
