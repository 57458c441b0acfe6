#include "app/App.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "app/FrameClock.h"
#include "app/PlatformServices.h"
#include "app/PlaySession.h"
#include "engine/EngineComponents.h"
#include "engine/SceneInput.h"
#include "engine/assets/ArtWarmup.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Prefab.h"
#include "engine/input/InputSystem.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/Preferences.h"
#include "engine/loop/Engine.h"
#include "engine/view/SceneRenderer.h"
#include "game/GameSetup.h"
#include "game/data/DataManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/LocalizationSetup.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/HouseAdNetwork.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The asset folder: the nearest `assets` beside the binary or above it (a build tree
// sits inside the source tree), or an installed one in `share/pagecraft` beside the
// binary's `bin`, else the one in the working folder.
fs::path FindAssetRoot() {
    if (char* base = SDL_GetBasePath()) {
        fs::path dir(base);
        SDL_free(base);
        for (int up = 0; up < 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
            std::error_code ec;
            if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
            fs::path installed = dir / "share" / "pagecraft" / "assets";
            if (fs::is_directory(installed, ec)) return installed;
            if (dir == dir.parent_path()) break;
        }
    }
    return fs::current_path() / "assets";
}

// Where the last frame goes as a PNG; empty when no screenshot was asked for.
std::vector<fs::path> ScreenshotPaths(const Options& o, std::int64_t frame) {
    std::vector<fs::path> paths;
    if (!o.screenshot.empty()) paths.emplace_back(o.screenshot);
    if (!o.screenshotDir.empty())
        paths.push_back(fs::path(o.screenshotDir) / fmt::format("frame_{:06}.png", frame));
    return paths;
}

// The scene file to open: --scene, else the game's main scene.
fs::path SceneFile(const Options& o, const fs::path& assets) {
    if (!o.scene.empty()) return o.scene;
    return assets / "scenes" / "main.json";
}

bool SaveShot(engine::RenderDevice& device, const fs::path& path) {
    if (!platform::SavePng(device.ReadPixels(), path)) return false;
    engine::Log::InfoF("Screenshot written to {}", path.string());
    return true;
}

// The catalogue's current level once the save is loaded, or 0.
int CurrentLevel() {
    auto stage = game::DataManager::Instance()->CurrentStage();
    return stage ? stage->level : 0;
}

}  // namespace

int Run(const Options& o) {
    std::string sessionError;
    // Opened first for its seed; kept below the engine, whose input it taps.
    std::unique_ptr<PlaySession> opened = PlaySession::Open(o, sessionError);
    if (!opened) {
        std::fprintf(stderr, "pagecraft: %s\n", sessionError.c_str());
        return 1;
    }
    fs::path assets = FindAssetRoot();
    std::unique_ptr<platform::SdlWindow> window;
    std::unique_ptr<platform::SdlRenderDevice> device;  // after the window: goes first
    if (o.headless) {
        auto headless =
            std::make_unique<platform::HeadlessRenderDevice>(o.windowWidth, o.windowHeight, assets);
        if (!headless->ok()) return 1;
        device = std::move(headless);
    } else {
        window = platform::SdlWindow::Open(
            {.width = o.windowWidth,
             .height = o.windowHeight,
             .fullscreen = o.fullscreen,
             .iconSvg = (assets / "art" / "ui" / "app_icon.svg").string()});
        if (!window) return 1;
        device = std::make_unique<platform::SdlRenderDevice>(window->renderer(), assets);
    }

    if (!o.lang.empty()) device->SetTextLanguage(o.lang);

    engine::SetAssetRoot(assets);
    engine::RegisterEngineComponents();
    PlatformServices services(o, opened->seed());
    engine::Engine engine;
    // The game's hooks and settings live in the engine's session: set up once it exists.
    game::SetUpGame();
    game::LevelManager::defaultSeed() = static_cast<std::uint32_t>(opened->seed());
    game::LocalizationSetup::startLanguage() = o.lang;  // read as the scene wakes
    const std::unique_ptr<PlaySession> session = std::move(opened);
    engine.input().raw.viewportSize(device->ViewportSize());
    platform::SdlEventPump pump;
    platform::SdlInput sdlInput;
    engine::ConnectInputToScene(engine.input().hooks);
    fs::path sceneFile = SceneFile(o, assets);
    auto scene = engine::LoadPrefab(sceneFile);
    if (!scene) {
        engine::Log::ErrorF("[App] the scene {} did not load", sceneFile.string());
        return 1;
    }
    engine.scene().Adopt(std::move(scene));
    // The built-in player runs as fast as it can without a window.
    std::optional<float> fixedDt = o.fixedDt;
    if (!fixedDt && o.headless && SelfPlaying(o)) fixedDt = 1.f / 60.f;
    FrameClock clock(fixedDt);
    session->Attach(engine.input().raw);
    engine::SceneRenderer renderer(*device);
    // Without a window, frames nobody looks at only get their layout and draw list: hit
    // tests need the layout, not the pixels. A recorded run draws every frame, as its
    // replay will.
    engine::DrawList drawList;
    const bool pixelsOnDemand = !window && SelfPlaying(o) && o.replay.empty() && o.record.empty();
    // Runs that draw get the screens' art ready behind the splash, and each level's
    // behind its own; the others rasterise only what a screenshot shows.
    std::optional<engine::ArtWarmup> warmup;
    if (!pixelsOnDemand) {
        warmup.emplace(*device).PrepareArtOf(sceneFile);
        for (const std::string& file : services.houseAds().ArtFiles()) warmup->Prepare(file);
    }
    auto draw = [&](bool pixels) {
        if (window) window->BeginFrame(*device);
        if (pixels || !pixelsOnDemand)
            renderer.Render(engine.scene());
        else
            renderer.Build(engine.scene(), drawList);
    };
    // A screenshot shows finished art: rasters still on the worker are waited for and the
    // frame drawn again, so a run always gives the same picture.
    auto settleArt = [&] {
        device->WaitForArt();
        draw(true);
    };
    auto screenshot = [&] {
        std::vector<fs::path> paths = ScreenshotPaths(o, engine::Time::frameCount());
        if (paths.empty()) return true;
        settleArt();
        bool ok = true;
        for (const fs::path& p : paths) ok = SaveShot(*device, p) && ok;
        return ok;
    };

    // Without vsync a window would spin; the headless loop runs as fast as it can.
    constexpr auto kFramePace = std::chrono::microseconds(16667);
    bool shotTaken = false, shotOk = true;
    for (std::int64_t frame = 1;; ++frame) {
        auto frameStart = std::chrono::steady_clock::now();
        if (window) {
            // Input first: it takes only pointer events, leaving keys and window events.
            sdlInput.Pump(engine.input().raw, *window);
            pump.Pump(engine, *window);
        }
        if (engine.QuitRequested()) break;
        std::optional<float> dt = session->BeforeFrame(engine.input().raw, clock);
        if (!dt) break;  // the replay has run out
        engine.Step(*dt);
        engine::FramePhases& phases = engine.phases();
        // F9: the house ads' debug key (fill / no fill / no internet).
        if (engine.input().raw.keyPressed("F9")) services.houseAds().CycleMode();
        engine::Preferences::Global().Save();  // hands over only what changed
        phases.Mark("preferences");
        std::string shot = session->TakeShotRequest();
        bool last = (o.frames && frame >= *o.frames) || session->Done();
        renderer.ServePictures(engine.pictures());  // off-screen, before the frame begins
        phases.Mark("pictures");
        // The last frame is drawn for its screenshot; a run that takes none draws nothing.
        draw((last && !ScreenshotPaths(o, frame).empty()) || !shot.empty());
        phases.Mark("draw");
        if (phases.TotalMs() > FrameStats::kFeltMs)
            engine::Log::InfoF("[App] frame {} took {:.1f} ms: {}", frame, phases.TotalMs(),
                               phases.Describe());
        session->AfterFrame(*dt, phases.TotalMs());
        if (frame == 1) session->Started(CurrentLevel());
        if (!shot.empty()) {
            settleArt();
            shotOk = SaveShot(*device, fs::path(o.screenshotDir) / (shot + ".png")) && shotOk;
        }
        if (last) {
            shotOk = screenshot();
            shotTaken = true;
        }
        device->Present();
        if (last) break;
        if (window && !window->vsync()) std::this_thread::sleep_until(frameStart + kFramePace);
    }
    if (!shotTaken) {  // the window was closed: the shot shows the frame it left on
        draw(true);
        shotOk = screenshot();
    }
    renderer.ServePictures(engine.pictures(), true);  // a page just won still reaches the album
    const engine::RenderStats& art = device->Stats();
    engine::Log::InfoF("[App] art rasterised {} times, {} of them on the frame that drew it",
                       art.imageRasterisations, art.rastersOnDraw);
    int code = session->Finish(shotOk);
    engine.Quit();
    return code;
}

}  // namespace app
