#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/SceneInput.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/view/SceneRenderer.h"
#include "game/events/EventID.h"
#include "game/gameplay/level/Level.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/sdl/PngFile.h"
#include "support/HeadlessWorld.h"

// Plays a level template the way the HUD and the player would.
struct LevelPlayer {
    HeadlessWorld& w;
    game::Level* level = nullptr;

    LevelPlayer(HeadlessWorld& world, const std::string& file) : w(world) {
        if (engine::GameObject* root = w.LoadPrefab(file))
            level = root->GetComponent<game::Level>();
    }

    // Steps frames until `done` holds; false after `seconds` without it.
    bool StepUntil(const std::function<bool()>& done, double seconds = 4) {
        for (double t = 0; t < seconds; t += w.fixedDelta()) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }
    bool WaitForTray(game::EventID tray, std::size_t seen) {
        return StepUntil([&] { return w.PostsOf(tray).size() > seen; });
    }
    game::DoingStep& StepAt(std::size_t i) { return *level->stepDatas.at(i); }
    std::shared_ptr<game::ItemInfo> Choice(std::size_t step, int i) {
        return StepAt(step).itemInfos->at(static_cast<std::size_t>(i));
    }

    // Shows `choice` on the step's item and confirms it.
    void ChooseSingle(std::size_t step, int choice) {
        ASSERT_TRUE(WaitForTray(game::EventID::SelectItem, trays_));
        ++trays_;
        ASSERT_EQ(level->currentStepIndex, static_cast<int>(step));
        w.Post(game::EventID::SelectItemDone, Choice(step, choice));
        auto* r = StepAt(step).item->gameObject().GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(r->sprite.path, Choice(step, choice)->spr.path);
        w.Post(game::EventID::NextStep);
    }
    // Places one copy of `choice`; the tray comes back for the next.
    void Place(std::size_t step, int choice) {
        ASSERT_TRUE(WaitForTray(game::EventID::SelectMultipleItem, multiTrays_));
        multiTrays_ = w.PostsOf(game::EventID::SelectMultipleItem).size();
        ASSERT_EQ(level->currentStepIndex, static_cast<int>(step));
        w.Post(game::EventID::SelectMultipleItemDone, Choice(step, choice));
    }
    // True once the tray is back after the last placement.
    bool TrayBack() { return WaitForTray(game::EventID::SelectMultipleItem, multiTrays_); }
    // Takes the newest placed copy back; the tray reopens at once.
    void Undo() {
        ASSERT_TRUE(TrayBack());
        w.Post(game::EventID::UndoStep);
        multiTrays_ = w.PostsOf(game::EventID::SelectMultipleItem).size() - 1;
    }
    void Next() {
        ASSERT_TRUE(TrayBack());
        multiTrays_ = w.PostsOf(game::EventID::SelectMultipleItem).size();
        w.Post(game::EventID::NextStep);
    }

private:
    std::size_t trays_ = 0;
    std::size_t multiTrays_ = 0;
};

// A screen for a level: the game scene's camera and desk (a level brings neither), a
// 540x960 headless device and a renderer that writes frames under build/.
struct LevelScreen {
    HeadlessWorld& w;
    platform::HeadlessRenderDevice device{540, 960, HeadlessWorld::SourcePath("assets")};
    engine::SceneRenderer renderer{device};
    engine::Camera* camera = nullptr;

    explicit LevelScreen(HeadlessWorld& world) : w(world) {
        auto& cam = engine::GameObject::Create("Main Camera");
        cam.transform().position({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        auto& desk = engine::GameObject::Create("Desk").AddComponent<engine::SpriteRenderer>();
        desk.sprite = engine::Sprite("art/desk/wood.svg");
        desk.drawMode = engine::SpriteDrawMode::Tiled;
        desk.size = {10.8f, 19.2f};
        desk.sortingOrder = -100;
        engine::ConnectInputToScene(w.engine().input().hooks);
        w.engine().input().raw.viewportSize({540, 960});
    }
    bool Save(const std::string& name) {
        renderer.Render(w.engine().scene());
        std::filesystem::path out = HeadlessWorld::SourcePath("build") / name;
        std::filesystem::create_directories(out.parent_path());
        return platform::SavePng(device.ReadPixels(), out);
    }
    // A one-finger drag from world point `from` to `to`, as a player moves a piece.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        auto screen = [this](engine::Vec2 p) {
            return camera->WorldToScreenPoint({p.x, p.y, 0}).xy();
        };
        auto& raw = w.engine().input().raw;
        raw.TouchDown(3, screen(from));
        w.Step();
        for (int i = 1; i <= 8; ++i) {
            raw.TouchMove(3, screen(from + (to - from) * (i / 8.f)));
            w.Step();
        }
        raw.TouchUp(3, screen(to));
        w.Step(2);
    }
};
