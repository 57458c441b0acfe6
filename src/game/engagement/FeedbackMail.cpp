/*
 * Composes a mailto address from the recipients, a subject and a body with the device report, then
 * passes it to StoreLinks to open. Each part is escaped on its own before the separators are
 * added.
 */
#include "game/engagement/FeedbackMail.h"

#include <fmt/format.h>

#include "engine/services/DeviceInfo.h"
#include "game/data/BuildSettings.h"
#include "game/engagement/StoreLinks.h"

namespace game {

std::string FeedbackMail::EscapeMailAddress(std::string_view addresses) {
    std::string out;
    for (char ch : addresses)
        out += ch == '@' || ch == ',' ? std::string(1, ch)
                                      : StoreLinks::EscapeUrl(std::string_view(&ch, 1));
    return out;
}

std::string FeedbackMail::Address(const std::string& data) const {
    const engine::DeviceInfo& device = engine::DeviceInfo::Get();
    const std::string subject =
        StoreLinks::EscapeUrl("Feedback from " + BuildSettings::Get().productName);
    // Escaping comes after formatting, so line breaks and any '&' in the player's text are encoded
    // too and cannot end the body early.
    const std::string body = StoreLinks::EscapeUrl(
        fmt::format("Please enter your message here\n\n\n\n\n{}!!! Please DO NOT modify this: \n{}"
                    "\nDevice Model: {}\nSystem Memory: {}\nGraphics Memory: {}\nGraphics Name: {}"
                    "\nGraphics Vendor: {}\nGraphics Version: {}",
                    data, versionDetail, device.model(), device.systemMemoryMB(),
                    device.graphicsMemoryMB(), device.graphicsDeviceName(),
                    device.graphicsDeviceVendor(), device.graphicsDeviceVersion()));

    // Recipients come from settings too: escaped, so none can add "?attach=" or a header.
    std::string address = "mailto:" + EscapeMailAddress(to);
    // The first field needs '?' and later ones '&', so the subject's separator depends on whether
    // there is a cc.
    address +=
        cc.empty() ? "?subject=" + subject : "?cc=" + EscapeMailAddress(cc) + "&subject=" + subject;
    return address + "&body=" + body;
}

void FeedbackMail::Open(const std::string& data) const {
    StoreLinks::Open(Address(data));
}

}  // namespace game
