/*
 * Launches an address only when UrlPolicy returns no refusal for it.
 */
#include "platform/services/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/services/UrlPolicy.h"

namespace platform {

SdlUrlOpener::SdlUrlOpener() : launch_([](const char* url) { return SDL_OpenURL(url); }) {}

engine::OpenUrlResult SdlUrlOpener::Open(std::string_view url) {
    if (auto refusal = engine::UrlPolicy::Admit(url)) return {false, *refusal};
    // A string_view need not end in a null character, as the launcher's C string must.
    const std::string text(url);
    if (launch_(text.c_str()) != 0) return {false, SDL_GetError()};
    return {true, {}};
}

}  // namespace platform
