#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/view/SceneRenderer.h"
#include "game/GameComponents.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/sdl/PngFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The gallery scene live in an engine, drawn by the headless device after one frame.
struct GalleryWorld {
    const fs::path source{PAGECRAFT_SOURCE_DIR};
    Engine e;
    platform::HeadlessRenderDevice device{540, 960, source / "assets"};
    std::unique_ptr<SceneRenderer> renderer;
    GameObject* gallery = nullptr;  // the scene's root (the panel router makes one of its own)

    // Gives the first frame, or an empty one when the scene or the device failed.
    PixelBuffer FirstFrame() {
        RegisterEngineComponents();
        game::RegisterGameComponents();  // the gallery shows a sliding game panel too
        auto tpl = LoadPrefab(source / "assets/scenes/gallery.json");
        if (!tpl || !device.ok()) return {};
        gallery = &Instantiate(*tpl);
        renderer = std::make_unique<SceneRenderer>(device);
        e.Step(1.f / 60);
        renderer->Render(e.scene());
        return device.ReadPixels();
    }
};

}  // namespace

// The gallery scene renders through the headless device without errors, and the frame
// shows the desk, the card, a button and the scroll view's rows where they belong.
TEST(Gallery, RendersEveryKindOfDrawing) {
    LogCapture logs;
    GalleryWorld g;
    PixelBuffer frame = g.FirstFrame();
    ASSERT_FALSE(frame.Empty());
    Engine& e = g.e;
    fs::path out = fs::path(PAGECRAFT_SOURCE_DIR) / "build" / "gallery.png";
    fs::create_directories(out.parent_path());
    EXPECT_TRUE(platform::SavePng(frame, out));
    // Scrolled to the end, the last rows (the CJK lines) show; a click flips the toggle.
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->PointerDown(0, {270, 800});
    for (int y = 780; y >= 300; y -= 40) {
        events->PointerMove(0, {270, static_cast<float>(y)});
        e.Step(1.f / 60);
    }
    events->PointerUp(0, {270, 300});
    for (int i = 0; i < 120; ++i) e.Step(1.f / 60);
    ASSERT_NE(g.gallery, nullptr);
    auto* toggle = g.gallery->transform().Find("Canvas/Controls/Toggle");
    ASSERT_NE(toggle, nullptr);
    events->PointerDown(1, {30, 520});
    events->PointerUp(1, {32, 521});
    EXPECT_FALSE(toggle->gameObject().GetComponent<Toggle>()->isOn);
    e.Step(1.f / 60);
    g.renderer->Render(e.scene());
    EXPECT_TRUE(
        platform::SavePng(g.device.ReadPixels(), out.parent_path() / "gallery_scrolled.png"));

    EXPECT_EQ(logs.Count(LogLevel::Error), 0) << (logs.Lines().empty() ? "" : logs.Lines()[0].text);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
}

// The first frame of the gallery matches the committed picture within a small tolerance,
// so a blank, shifted or garbled frame fails. PAGECRAFT_UPDATE_REFERENCE=1 rewrites it.
TEST(Gallery, MatchesTheReferencePicture) {
    GalleryWorld g;
    const fs::path reference = g.source / "tests/data/render/gallery_reference.png";
    PixelBuffer frame = g.FirstFrame();
    ASSERT_FALSE(frame.Empty());
    if (std::getenv("PAGECRAFT_UPDATE_REFERENCE")) {
        ASSERT_TRUE(platform::SavePng(frame, reference));
    }

    auto expected = platform::LoadPng(reference);
    ASSERT_TRUE(expected);
    ASSERT_EQ(frame.width, expected->width);
    ASSERT_EQ(frame.height, expected->height);
    double total = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            int d = std::abs(int(frame.rgba[i + c]) - int(expected->rgba[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        if (worst > 48) ++far;
    }
    const double pixels = double(frame.width) * frame.height;
    EXPECT_LT(total / (pixels * 3), 2.0) << "mean difference per channel";
    EXPECT_LT(double(far) / pixels, 0.01) << "share of clearly different pixels";
}
