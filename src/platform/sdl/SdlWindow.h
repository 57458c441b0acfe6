#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPtr.h"

namespace platform {

class SdlRenderDevice;

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Pagecraft";
    std::string iconSvg;  // the window's icon; empty or unreadable: the system's default
};

// The desktop window: resizable, high-DPI aware, with an accelerated renderer where the
// system has one and SDL's software renderer otherwise. The game keeps its 9:16 shape;
// the rest of the window is bars. F11 toggles fullscreen.
class SdlWindow {
public:
    // Opens a window; empty, with the reason logged, when there is no display to use.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Clears the whole output to the bar colour and gives `device` the play area as its
    // viewport. Call at the start of every frame: the window may have been resized.
    void BeginFrame(SdlRenderDevice& device);
    // Takes the events that concern the window itself; true when it used `event`.
    bool Handle(const SDL_Event& event);
    void ToggleFullscreen();
    // The 9:16 play area in output pixels (which high-DPI screens make larger than
    // window coordinates).
    engine::RectInt PlayArea() const;
    // A point in window coordinates (mouse and touch events) as pixels of the play area,
    // the space everything is drawn in; outside the area gives values beyond its edges.
    engine::Vec2 WindowToPlayArea(engine::Vec2 point) const;

    SDL_Renderer* renderer() const { return renderer_.get(); }
    // True when presenting waits for the display, so the loop needs no pacing of its own.
    bool vsync() const { return vsync_; }

private:
    SdlWindow();
    void SetIcon(const std::string& svgFile);

    SdlLibraries libraries_;
    WindowPtr window_;
    RendererPtr renderer_;  // after the window: destroyed before it
    bool vsync_ = false;
};

}  // namespace platform
