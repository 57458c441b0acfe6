#pragma once
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPtr.h"

namespace platform {

// An off-screen surface and SDL's software renderer drawing into it; needs no display.
class HeadlessCanvas {
public:
    HeadlessCanvas(int width, int height);

    SDL_Renderer* renderer() const { return renderer_.get(); }
    // The pixels the renderer draws into.
    SDL_Surface* surface() const { return surface_.get(); }
    bool ok() const { return renderer_ != nullptr; }

private:
    SdlLibraries libraries_;
    SurfacePtr surface_;
    RendererPtr renderer_;  // declared after the surface it draws into, so it goes first
};

}  // namespace platform
