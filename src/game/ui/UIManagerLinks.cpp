// UIManager's version texts, store links, feedback mail and screen size in inches.
#include <fmt/format.h>

#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/IUrlOpener.h"
#include "engine/services/Services.h"
#include "game/data/BuildSettings.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// Joins the version from the build settings with the caller's build number, which may come from
// the manager or from the settings.
std::string VersionDetail(std::int32_t bundle) {
    return fmt::format("ver {} build {}", BuildSettings::Get().version, bundle);
}

}  // namespace

std::string UIManager::appVersion() {
    return BuildSettings::Get().version;
}

std::string UIManager::appVerstionDetail() const {
    return VersionDetail(bundleVersion);
}

std::string UIManager::urlAndroid() const {
    // The path starts with a slash, so the configured host must not end in one. Only the id is
    // escaped; the host is used as written.
    return BuildSettings::Get().androidStoreHost + "/store/apps/details?id=" + escapeURL(appIdDROI);
}

std::string UIManager::urlIOS() const {
    return BuildSettings::Get().iosStoreHost + "/app/id" + escapeURL(appIdIOS);
}

std::string UIManager::screenshotFileName() {
    std::string name = BuildSettings::Get().productName;
    // Works byte by byte, so the name keeps its length before the extension is added.
    for (char& c : name)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".png";
}

// Callers get no result: a failed open shows up only as an error in the log.
void UIManager::Open(const std::string& url) {
    engine::OpenUrlResult result = engine::Services::UrlOpener().Open(url);
    if (!result) engine::Log::Error("Unable to open URL: " + result.error);
}

void UIManager::OpenUrl(const std::string& url) {
    Open(url);
}

// Letters, digits and "-_.~" stay; every other byte is written as %XX, a blank too.
std::string UIManager::escapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Enough when nothing needs escaping; each escaped byte takes three characters, so the string
    // may still grow.
    out.reserve(url.size());
    for (char ch : url) {
        // Bytes above 127 can be negative as plain char, which would break both std::isalnum and
        // the table index below.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            // High four bits first, then the low four: a blank is 0x20 and becomes "%20", and the
            // two UTF-8 bytes of "é" become "%C3%A9".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Escapes one character at a time, leaving "@" and "," as they are because they give a recipient
// list its structure. A "?" becomes "%3F" and so cannot start the query part early.
std::string UIManager::escapeMailAddress(std::string_view addresses) {
    std::string out;
    for (char ch : addresses)
        out += ch == '@' || ch == ',' ? std::string(1, ch) : escapeURL(std::string_view(&ch, 1));
    return out;
}

// Builds the whole mailto address: recipients, optional copy recipients, subject, then body. The
// caller's data goes above the line asking the user not to modify what follows, and the device
// report below it.
std::string UIManager::FeedbackAddress(const std::string& data) {
    const BuildSettings& build = BuildSettings::Get();
    const UIManager* m = instance.Get();
    const std::string to = m ? m->email : build.feedbackEmail;
    const std::string cc = m ? m->emailCC : build.feedbackEmailCC;
    const engine::DeviceInfo& device = engine::DeviceInfo::Get();

    // Subject and body are escaped whole, before joining, so an "&" in the product name or a line
    // break in the text cannot split the query.
    const std::string subject = escapeURL("Feedback from " + build.productName);
    const std::string body = escapeURL(
        fmt::format("Please enter your message here\n\n\n\n\n{}!!! Please DO NOT modify this: \n{}"
                    "\nDevice Model: {}\nSystem Memory: {}\nGraphics Memory: {}\nGraphics Name: {}"
                    "\nGraphics Vendor: {}\nGraphics Version: {}",
                    data, VersionDetail(m ? m->bundleVersion : build.bundleVersion), device.model(),
                    device.systemMemoryMB(), device.graphicsMemoryMB(), device.graphicsDeviceName(),
                    device.graphicsDeviceVendor(), device.graphicsDeviceVersion()));

    // Recipients come from settings too: escaped, so none can add "?attach=" or a header.
    std::string address = "mailto:" + escapeMailAddress(to);
    // The first parameter needs "?" and later ones "&", so the subject's separator depends on
    // whether there is a copy address.
    address +=
        cc.empty() ? "?subject=" + subject : "?cc=" + escapeMailAddress(cc) + "&subject=" + subject;
    return address + "&body=" + body;
}

void UIManager::Feedback(const std::string& data) {
    Open(FeedbackAddress(data));
}

float UIManager::DeviceDiagonalSizeInInches() {
    const engine::DeviceInfo& device = engine::DeviceInfo::Get();
    float dpi = device.dpi();
    // Zero, negative and NaN densities all fall back to 96, so the division below has a positive
    // divisor.
    if (!(dpi > 0)) {
        engine::Log::WarningF("[UIManager] the device reports {} dpi; counting 96", dpi);
        dpi = 96;
    }
    const engine::Vec2 screen = device.screenSize();
    // Each side is converted to inches before squaring: 1536x2048 at 264 dpi gives about 5.82 by
    // 7.76 and a diagonal near 9.7, which also logs the tablet line.
    const float d = std::sqrt(std::pow(screen.x / dpi, 2.f) + std::pow(screen.y / dpi, 2.f));
    engine::Log::InfoF("Getting device inches: {}", d);
    if (d > 6.5f) engine::Log::InfoF("Tablets: {}", d);
    return d;
}

}  // namespace game
