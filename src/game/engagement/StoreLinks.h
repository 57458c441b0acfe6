#pragma once
#include <string>
#include <string_view>

namespace game {

// The link this game shares: the store page of the platform it runs on.
struct StoreLinksSession {
    std::string shareUrl;
};

// Web addresses of the game's store pages, and opening an address with the platform.
// The store hosts come from the build settings.
class StoreLinks {
public:
    static std::string& shareUrl();
    // The Android store's details page of `appId`.
    static std::string AndroidPage(std::string_view appId);
    // The iOS store's page of `appId`.
    static std::string IOSPage(std::string_view appId);
    // Percent-escapes `url` for an address; a blank becomes "%20", never "+".
    static std::string EscapeUrl(std::string_view url);
    // Opens a web or mail address; a failure is logged.
    static void Open(const std::string& url);
};

}  // namespace game
