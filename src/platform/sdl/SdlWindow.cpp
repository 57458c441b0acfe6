/*
 * Opens the desktop window in a fixed order: SDL's libraries, the window, its icon, then a
 * renderer, with an empty pointer when a step it can't do without fails. BeginFrame() then
 * measures the output anew and hands the 9:16 rectangle to the device before anything is drawn.
 * PlayArea() and WindowToPlayArea() both work from Letterbox() over the renderer's output size, so
 * pointer positions and drawn pixels agree. Handle() takes one key and passes it on to
 * ToggleFullscreen().
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Letterbox.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace platform {
namespace {

constexpr int kAspectW = 9, kAspectH = 16;
constexpr SDL_Color kBars{0x6E, 0x4A, 0x2A, 0xFF};  // the desk's shadowed wood

}  // namespace

SdlWindow::SdlWindow() : libraries_(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (!w->libraries_.ok()) return nullptr;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, std::max(options.width, 1),
                                      std::max(options.height, 1), flags));
    if (!w->window_) {
        engine::Log::ErrorF("The window could not be opened: {}", SDL_GetError());
        return nullptr;
    }
    // 180 by 320 is 9:16 itself, the same shape as the play area.
    SDL_SetWindowMinimumSize(w->window_.get(), 180, 320);
    if (!options.iconSvg.empty()) w->SetIcon(options.iconSvg);
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!w->renderer_) {
        engine::Log::WarningF("No accelerated renderer ({}); drawing in software", SDL_GetError());
        w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!w->renderer_) {
        engine::Log::ErrorF("The window has no renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_.get(), &info);
    // Asking for vsync doesn't guarantee it, and the software fallback doesn't ask, so the flag is
    // read back from the renderer that was made. If the query fails, `info` stays zeroed and
    // vsync() is false.
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    engine::Log::InfoF("Renderer: {}{}", info.name ? info.name : "?", w->vsync_ ? ", vsync" : "");
    return w;
}

void SdlWindow::SetIcon(const std::string& svgFile) {
    constexpr int kIconSize = 128;
    SDL_RWops* rw = SDL_RWFromFile(svgFile.c_str(), "rb");
    SurfacePtr icon(rw ? IMG_LoadSizedSVG_RW(rw, kIconSize, kIconSize) : nullptr);
    // The SVG loader leaves the stream open, so it is closed here whether or not the image could
    // be read.
    if (rw) SDL_RWclose(rw);
    if (!icon) {
        engine::Log::WarningF("The window icon {} could not be read: {}", svgFile, IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_.get(), icon.get());
}

engine::RectInt SdlWindow::PlayArea() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return engine::Letterbox(w, h, kAspectW, kAspectH);
}

engine::Vec2 SdlWindow::WindowToPlayArea(engine::Vec2 point) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
    // A window without size would make the divisions below divide by zero.
    if (ww <= 0 || wh <= 0) return point;
    // With a window 1000 wide over 2000 output pixels, x = 300 becomes 600; a play area starting
    // at 100 makes that 500.
    engine::RectInt area = engine::Letterbox(pw, ph, kAspectW, kAspectH);
    // High-DPI screens have more pixels than window coordinates.
    return {point.x * pw / ww - area.x, point.y * ph / wh - area.y};
}

void SdlWindow::BeginFrame(SdlRenderDevice& device) {
    SDL_RenderSetViewport(renderer_.get(), nullptr);
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_.get());
    device.SetViewport(PlayArea());
}

bool SdlWindow::Handle(const SDL_Event& event) {
    // Holding the key down sends repeats, which would flip the mode back and forth.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        ToggleFullscreen();
        return true;
    }
    return false;
}

void SdlWindow::ToggleFullscreen() {
    // SDL's desktop flag includes the plain fullscreen bit, so this is true in either fullscreen
    // mode.
    bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::Log::WarningF("Fullscreen could not be toggled: {}", SDL_GetError());
}

}  // namespace platform
