/*
 * Judges addresses by plain text checks, without a full parse. Refusal holds the rules; Admit adds
 * a log line to its answer, and KeepsSecrets starts from it before applying its stricter host
 * test. Printable makes a refused address fit for the log, since it may contain control
 * characters.
 */
#include "engine/services/UrlPolicy.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned cast matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and count as control characters.
    return u < 0x20 || u == 0x7f;
}

// Only `a` is lowered, so `b` must already be in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

std::optional<std::string> UrlPolicy::Refusal(std::string_view url) {
    if (url.empty()) return "empty address";
    for (char c : url)
        if (IsControl(c)) return "control character in the address";
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return "no scheme";
    const auto scheme = url.substr(0, colon);
    const auto rest = url.substr(colon + 1);
    if (EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https")) {
        if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/')
            return "no host after the scheme";
        return std::nullopt;
    }
    if (EqualsIgnoringCase(scheme, "mailto")) {
        if (rest.empty()) return "no recipient after the scheme";
        return std::nullopt;
    }
    return "scheme not allowed";
}

bool UrlPolicy::KeepsSecrets(std::string_view url) {
    // This check also guarantees "//" and a host character after an http scheme, which the fixed
    // skip of three characters below relies on.
    if (Refusal(url)) return false;
    const auto colon = url.find(':');
    const auto scheme = url.substr(0, colon);
    if (EqualsIgnoringCase(scheme, "https")) return true;
    if (!EqualsIgnoringCase(scheme, "http")) return false;
    // The host ends at the port, the path, a query or a fragment; user info is refused.
    std::string_view host = url.substr(colon + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (host.find('@') != std::string_view::npos) return false;
    if (host.starts_with("[::1]"))
        host = host.substr(5);
    else if (host.starts_with("127.0.0.1"))
        host = host.substr(9);
    else if (host.size() >= 9 && EqualsIgnoringCase(host.substr(0, 9), "localhost"))
        host = host.substr(9);
    else
        return false;
    // Only a port may follow the local name. "localhost:8080" leaves ":8080" and passes;
    // "localhost.example" leaves ".example" and fails.
    return host.empty() || host[0] == ':';
}

std::optional<std::string> UrlPolicy::Admit(std::string_view url) {
    auto refusal = Refusal(url);
    if (refusal) Log::WarningF("[Url] Refused to open \"{}\": {}", Printable(url), *refusal);
    return refusal;
}

// Each control character becomes a two-digit hex escape, a tab for example \x09, so an address
// cannot break a log line.
std::string UrlPolicy::Printable(std::string_view url) {
    std::string out;
    for (char c : url)
        if (IsControl(c))
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        else
            out += c;
    return out;
}

}  // namespace engine
