/*
 * Creates the surface first and the renderer on top of it, logging SDL's error if either step
 * fails.
 */
#include "platform/headless/HeadlessCanvas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

HeadlessCanvas::HeadlessCanvas(int width, int height)
    : libraries_(0),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888)) {
    // Without a surface `renderer_` stays null, which is what ok() reports.
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_)
        engine::Log::ErrorF("Off-screen canvas of {}x{} could not be made: {}", width, height,
                            SDL_GetError());
}

}  // namespace platform
