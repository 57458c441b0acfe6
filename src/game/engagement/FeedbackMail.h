#pragma once
#include <string>
#include <string_view>

namespace game {

// The feedback mail: to the game's address, with the player's text above a report of the
// device that the player is asked to leave as it is.
struct FeedbackMail {
    std::string to;
    std::string cc;             // empty: none
    std::string versionDetail;  // "ver 1.2.0 build 1901010000"

    // The mailto address with `data` above the device report.
    std::string Address(const std::string& data) const;
    // Opens the mail in the mail program.
    void Open(const std::string& data) const;

    // Percent-escapes mail recipients, keeping '@' and the ',' between addresses.
    static std::string EscapeMailAddress(std::string_view addresses);
};

}  // namespace game
