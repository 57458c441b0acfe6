/*
 * Asks UrlPolicy first, so a refused address returns its own reason; an admitted one still fails,
 * for want of a program.
 */
#include "engine/services/NoUrlOpener.h"

#include "engine/core/Log.h"
#include "engine/services/UrlPolicy.h"

namespace engine {

OpenUrlResult NoUrlOpener::Open(std::string_view url) {
    if (auto refusal = UrlPolicy::Admit(url)) return {false, *refusal};
    Log::InfoF("[Url] Nothing here can open \"{}\"", UrlPolicy::Printable(url));
    return {false, "no program to open addresses"};
}

}  // namespace engine
