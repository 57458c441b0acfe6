/*
 * Checks which addresses may leave the program and how refusals and failures are reported. The
 * opener gets a fake launcher, so no browser starts; an address has to pass the policy before the
 * launcher sees it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/NoUrlOpener.h"
#include "engine/services/UrlPolicy.h"
#include "platform/services/SdlUrlOpener.h"

#include <SDL.h>

using engine::LogCapture;
using engine::LogLevel;

TEST(UrlOpener, OpensOnlyWebAndMailAddresses) {
    // Schemes match in any letter case, but web addresses need both slashes and a host, and mail
    // needs an address. Control characters are refused wherever they stand. The explicit length 22
    // keeps the zero byte and the x after the 20 visible characters; without it the string would
    // end at the zero.
    const std::pair<std::string, bool> cases[] = {
        {"http://example.org/page", true},
        {"https://example.org/app/id123?x=1", true},
        {"HTTP://x", true},
        {"HtTpS://example.org", true},
        {"mailto:someone@example.org?subject=Hi%20there", true},
        {"MAILTO:a@b.c", true},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"intent://scan/#Intent;end", false},
        {"httpx://example.org", false},
        {"http:example.org", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"mailto:", false},
        {"https://example.org/\nLocation: evil", false},
        {"https://example.org/\r", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {"\thttps://example.org", false},
    };
    for (const auto& [url, allowed] : cases) {
        // The trace uses the printable form, since some cases hold line breaks or a zero byte.
        SCOPED_TRACE(engine::UrlPolicy::Printable(url));
        std::vector<std::string> launched;
        platform::SdlUrlOpener opener([&](const char* u) {
            launched.emplace_back(u);
            // Zero tells the opener that the launch worked.
            return 0;
        });
        LogCapture log;
        const auto result = opener.Open(url);
        EXPECT_EQ(static_cast<bool>(result), allowed);
        if (allowed) {
            ASSERT_EQ(launched.size(), 1u);
            // The address arrives as given, with its letter case kept.
            EXPECT_EQ(launched[0], url);
            EXPECT_TRUE(log.Lines().empty());
        } else {
            // A refusal must stop before the launcher, carry an error and log exactly one warning.
            EXPECT_TRUE(launched.empty());
            EXPECT_FALSE(result.error.empty());
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
            EXPECT_NE(log.Lines()[0].text.find("[Url] Refused to open"), std::string::npos);
            // A refused address cannot forge a second log line.
            EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
        }
    }
}

TEST(UrlOpener, LauncherFailureComesBackAsTheError) {
    // SDL_SetError stores the message and returns -1, so this one call both fails and supplies the
    // text expected below.
    platform::SdlUrlOpener opener([](const char*) { return SDL_SetError("no browser"); });
    const auto result = opener.Open("https://example.org");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "no browser");
}

TEST(UrlOpener, StandInOpensNothingAndSaysSo) {
    engine::NoUrlOpener opener;
    LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.org"));
    EXPECT_EQ(log.Containing("[Url] Nothing here can open").size(), 1u);
    EXPECT_FALSE(opener.Open("file:///x"));
    EXPECT_EQ(log.Containing("[Url] Refused to open").size(), 1u);
}
