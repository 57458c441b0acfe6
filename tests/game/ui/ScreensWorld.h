#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/view/SceneRenderer.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "support/HeadlessWorld.h"

// The game's main scene in a 540x960 headless window; a tap draws the frame first, so the
// interface is laid out and the tap lands where a player's finger would.
struct ScreensWorld {
    std::unique_ptr<HeadlessWorld> world;
    HeadlessWorld& w;
    platform::HeadlessRenderDevice device{540, 960, HeadlessWorld::SourcePath("assets")};
    engine::SceneRenderer renderer{device};
    engine::GameObject* scene = nullptr;

    // A world writing into `data` (none: a fresh folder): a second world on the same folder
    // is the game started again.
    explicit ScreensWorld(const std::filesystem::path& data = {})
        : world(data.empty() ? std::make_unique<HeadlessWorld>(1.f / 60)
                             : std::make_unique<HeadlessWorld>(1.f / 60, data)),
          w(*world) {
        scene = w.LoadPrefab("scenes/main.json");
    }

    // Steps frames; drawn only when `draw` (taps and text sizes need a drawn frame).
    void Frames(int n = 1, bool draw = false) {
        for (int i = 0; i < n; ++i) {
            w.Step();
            if (draw) Draw();
        }
    }
    void Draw() { renderer.Render(w.engine().scene()); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Frames until `done`, for at most `seconds`; false when it never held.
    bool Until(const std::function<bool()>& done, double seconds = 8) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }
    // A tap at window pixels (origin top-left) through the event system.
    void Tap(float x, float y) {
        Draw();
        auto* es = engine::EventSystem::current();
        es->PointerDown(0, {x, y});
        Frames(1, true);
        es->PointerUp(0, {x, y});
        Frames(1, true);
    }
    engine::GameObject* Find(const std::string& path) const {
        engine::Transform* t = scene ? scene->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    template <class T>
    T* Get(const std::string& path) const {
        engine::GameObject* g = Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    bool Active(const std::string& path) const {
        engine::GameObject* g = Find(path);
        return g && g->activeInHierarchy();
    }
};
