#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which addresses the game may hand to the system: http, https and mailto only (in any
// case), with something after the scheme and no control characters. Anything else could
// start a local program or script.
struct UrlPolicy {
    // Nothing when the address may be opened, else why not.
    static std::optional<std::string> Refusal(std::string_view url);
    // Like Refusal, and logs the refusal.
    static std::optional<std::string> Admit(std::string_view url);
    // True when a secret (a key in a header) may travel to `url`: https, or plain http to
    // this machine only (local test servers).
    static bool KeepsSecrets(std::string_view url);
    // The address with control characters shown as escapes, for log lines.
    static std::string Printable(std::string_view url);
};

}  // namespace engine
