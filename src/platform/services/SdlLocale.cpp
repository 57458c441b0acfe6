/*
 * Copies SDL's preferred locales into engine tags in the same order, up to the entry with a null
 * language; a missing country becomes an empty string.
 */
#include "platform/services/SdlLocale.h"

#include <SDL.h>

namespace platform {

std::vector<engine::LocaleTag> SdlLocale::PreferredLocales() const {
    std::vector<engine::LocaleTag> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;  // unknown: callers fall back to English
    for (const SDL_Locale* l = list; l->language; ++l)
        out.push_back({l->language, l->country ? l->country : ""});
    SDL_free(list);
    return out;
}

}  // namespace platform
