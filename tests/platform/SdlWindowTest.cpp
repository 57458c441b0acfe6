/*
 * Checks that an SDL window, the render device drawing into it and the event pump agree with the
 * engine, on SDL's dummy video driver so that no display is needed. The first test follows window
 * points and drawn pixels into the play area; the second pushes SDL window events and reads back
 * what a component heard.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Each test runs in its own process, so the driver choice stays with this file.
std::unique_ptr<platform::SdlWindow> OpenDummy(int w, int h) {
    // SDL picks its video driver when video starts, so the variable has to be set before Open.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return platform::SdlWindow::Open({.width = w, .height = h});
}

class AppEvents : public engine::Component {
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
};

void Push(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

TEST(SdlWindow, WideWindowLetterboxesThePlayArea) {
    auto window = OpenDummy(800, 900);
    ASSERT_TRUE(window);
    // The play area is 9:16 at full height: 900 * 9 / 16 gives 506 whole pixels, and (800 - 506) /
    // 2 leaves 147 on each side.
    EXPECT_EQ(window->PlayArea(), (engine::RectInt{147, 0, 506, 900}));

    EXPECT_EQ(window->WindowToPlayArea({157, 20}), engine::Vec2(10, 20));
    // Points on a bar are not clamped, so x comes out negative.
    EXPECT_EQ(window->WindowToPlayArea({0, 0}), engine::Vec2(-147, 0));

    platform::SdlRenderDevice device(window->renderer(), ".");
    window->BeginFrame(device);
    EXPECT_EQ(device.ViewportSize(), engine::Vec2(506, 900));
    device.Clear({1, 0, 0, 1});
    device.DrawQuad({.dest = {0, 0, 10, 10}, .tint = {0, 0, 1, 1}});
    engine::PixelBuffer px = device.ReadPixels();
    ASSERT_EQ(px.width, 506);
    EXPECT_EQ(px.At(5, 5), (engine::Rgba8{0, 0, 255, 255}));  // viewport coordinates
    EXPECT_EQ(px.At(250, 450), (engine::Rgba8{255, 0, 0, 255}));
    device.Present();
}

TEST(SdlEventPump, WindowEventsReachTheEngineOncePerChange) {
    auto window = OpenDummy(540, 960);
    ASSERT_TRUE(window);
    engine::Engine engine;
    auto& probe = engine::GameObject::Create("probe").AddComponent<AppEvents>();
    engine.Step(0.016f);
    platform::SdlEventPump pump;

    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    // The second loss changes nothing and must add no second blur.
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    pump.Pump(engine, *window);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(engine.QuitRequested());

    Push(SDL_WINDOWEVENT_CLOSE);
    pump.Pump(engine, *window);
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
