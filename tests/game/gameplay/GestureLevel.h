#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneInput.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/slicing/SliceLineDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/view/SceneRenderer.h"
#include "game/gameplay/level/Level.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/sdl/PngFile.h"
#include "support/HeadlessWorld.h"

// A level with gesture steps in a headless world with the game's camera at 540 x 960, the
// cutting line of the game scene, real fingers, and frames a person can look at (written
// under build/). The device is there from the start, so pictures have their sizes and
// outlines.
struct GestureLevel {
    HeadlessWorld w;
    engine::Camera* camera = nullptr;
    game::Level* level = nullptr;
    std::unique_ptr<platform::HeadlessRenderDevice> device;
    std::unique_ptr<engine::SceneRenderer> renderer;

    explicit GestureLevel(const std::string& file)
        : device(std::make_unique<platform::HeadlessRenderDevice>(
              540, 960, HeadlessWorld::SourcePath("assets"))),
          renderer(std::make_unique<engine::SceneRenderer>(*device)) {
        auto& cam = engine::GameObject::Create("Main Camera");
        cam.transform().position({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        camera->viewportSize({540, 960});
        auto& cutter =
            engine::GameObject::Create("CutLine").AddComponent<engine::SliceLineDrawer>();
        cutter.enabled(false);
        engine::ConnectInputToScene(w.engine().input().hooks);
        w.engine().input().raw.viewportSize({540, 960});
        if (engine::GameObject* root = w.LoadPrefab(file))
            level = root->GetComponent<game::Level>();
    }

    void Step(int frames = 1) { w.Step(frames); }
    void StepSeconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += w.fixedDelta()) Step();
    }
    bool StepUntil(const std::function<bool()>& done, double seconds = 4) {
        for (double t = 0; t < seconds; t += w.fixedDelta()) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    game::DoingStep& StepAt(std::size_t i) { return *level->stepDatas.at(i); }
    std::shared_ptr<game::ItemInfo> Choice(std::size_t step, int i) {
        return StepAt(step).itemInfos->at(static_cast<std::size_t>(i));
    }
    // Plays the cover and the paper colour with their first choices, to the third step's tray.
    void PlayFirstTwoSteps() {
        for (std::size_t s = 0; s < 2; ++s) {
            ASSERT_TRUE(StepUntil([&] { return w.PostsOf(game::EventID::SelectItem).size() > s; }));
            w.Post(game::EventID::SelectItemDone, Choice(s, 0));
            w.Post(game::EventID::NextStep);
        }
        ASSERT_TRUE(
            StepUntil([&] { return !w.PostsOf(game::EventID::SelectMultipleItem).empty(); }));
        ASSERT_EQ(level->currentStepIndex, 2);
    }

    engine::Vec2 ScreenOf(const engine::Transform& t, engine::Vec2 local) const {
        return engine::Canvas::LocalToScreen(t).Apply(local);
    }
    engine::Vec2 ScreenOfWorld(engine::Vec2 world) const {
        return camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }
    // A one-finger drag in screen pixels over `frames` frames; `lift` false keeps it down.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 12, bool lift = true) {
        auto& raw = w.engine().input().raw;
        raw.TouchDown(5, from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            raw.TouchMove(5, from + (to - from) * (float(i) / float(frames)));
            Step();
        }
        if (!lift) return;
        raw.TouchUp(5, to);
        Step();
    }
    void Lift(engine::Vec2 at) {
        w.engine().input().raw.TouchUp(5, at);
        Step();
    }

    bool Save(const std::string& name) {
        renderer->Render(w.engine().scene());
        std::filesystem::path out = HeadlessWorld::SourcePath("build") / name;
        std::filesystem::create_directories(out.parent_path());
        return platform::SavePng(device->ReadPixels(), out);
    }
};
