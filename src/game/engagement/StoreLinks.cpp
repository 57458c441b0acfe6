/*
 * Builds store page addresses from the configured hosts and an escaped app id, and opens addresses
 * through the platform service.
 */
#include "game/engagement/StoreLinks.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/services/IUrlOpener.h"
#include "engine/services/Services.h"
#include "game/data/BuildSettings.h"
#include "game/events/Session.h"

namespace game {

// Gives a reference into the session's state, so assigning to the result changes the link for the
// whole session.
std::string& StoreLinks::shareUrl() {
    return Session<StoreLinksSession>().shareUrl;
}

std::string StoreLinks::AndroidPage(std::string_view appId) {
    return BuildSettings::Get().androidStoreHost + "/store/apps/details?id=" + EscapeUrl(appId);
}

std::string StoreLinks::IOSPage(std::string_view appId) {
    return BuildSettings::Get().iosStoreHost + "/app/id" + EscapeUrl(appId);
}

// Letters, digits and "-_.~" stay; every other byte is written as %XX, a blank too.
std::string StoreLinks::EscapeUrl(std::string_view url) {
    // ':' and '/' are escaped too, so pass a single value such as an id, not a whole address.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (char ch : url) {
        // A byte above 127 may be negative as a char, which isalnum does not accept and which
        // would spoil the table index below. Byte 0xE9 is written as "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void StoreLinks::Open(const std::string& url) {
    engine::OpenUrlResult result = engine::Services::UrlOpener().Open(url);
    if (!result) engine::Log::Error("Unable to open URL: " + result.error);
}

}  // namespace game
