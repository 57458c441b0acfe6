#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace platform {
namespace {

// SDL counts its own subsystem starts, but IMG_Quit does not nest, so the image and
// font libraries are shared by every instance and closed with the last one.
int& LiveInstances() {
    static int count = 0;
    return count;
}

}  // namespace

SdlLibraries::SdlLibraries(std::uint32_t sdlFlags) : flags_(sdlFlags) {
    if (SDL_InitSubSystem(flags_) != 0) {
        engine::Log::ErrorF("SDL could not start ({:#x}): {}", flags_, SDL_GetError());
        return;
    }
    if (LiveInstances()++ == 0) {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            engine::Log::ErrorF("SDL_image has no PNG support: {}", IMG_GetError());
        if (TTF_Init() != 0) engine::Log::ErrorF("SDL_ttf could not start: {}", TTF_GetError());
    }
    ok_ = true;
}

SdlLibraries::~SdlLibraries() {
    if (!ok_) return;
    if (--LiveInstances() == 0) {
        TTF_Quit();
        IMG_Quit();
    }
    SDL_QuitSubSystem(flags_);
}

}  // namespace platform
