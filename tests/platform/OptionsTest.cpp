/*
 * Checks the command-line parser from both sides, plus its help text. Two table-driven tests pass
 * argument lists through one small helper: the first applies a predicate to the resulting options,
 * the second compares the error string word for word. A third test searches the usage text for the
 * flags and their value placeholders. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"

namespace {

// Arguments exclude the program name: an empty list must yield the defaults, and a leading bare
// word such as 'stray' is an error.
app::ParsedOptions Parse(std::vector<std::string_view> args) {
    return app::ParseOptions(args);
}

struct GoodCase {
    std::vector<std::string_view> args;
    // A std::function because each lambda has its own type, yet all rows must fit in one vector.
    std::function<bool(const app::Options&)> check;
    const char* what;
};

TEST(Options, GoodCommandLinesFillTheOptions) {
    using O = app::Options;
    // A value may follow its flag as a separate argument or after '='. Repeated flags overwrite,
    // so --frames 5 then --frames 7 leaves 7. The exact float comparison with 0.5f works because
    // 0.5 has an exact binary form.
    const std::vector<GoodCase> cases = {
        {{},
         [](const O& o) { return o.windowWidth == 540 && o.windowHeight == 960 && !o.headless; },
         "defaults"},
        {{"--help"}, [](const O& o) { return o.help; }, "help"},
        {{"--version"}, [](const O& o) { return o.version; }, "version"},
        {{"--window", "720x1280"},
         [](const O& o) { return o.windowWidth == 720 && o.windowHeight == 1280; },
         "window"},
        {{"--window=300X400"},
         [](const O& o) { return o.windowWidth == 300 && o.windowHeight == 400; },
         "window with = and capital X"},
        {{"--headless", "--frames", "3", "--fixed-dt", "0.5"},
         [](const O& o) { return o.headless && o.frames == 3 && o.fixedDt == 0.5f; },
         "headless run"},
        {{"--screenshot", "/tmp/a.png", "--screenshot-dir", "shots"},
         [](const O& o) { return o.screenshot == "/tmp/a.png" && o.screenshotDir == "shots"; },
         "screenshots"},
        {{"--data-dir", "d", "--lang", "Vietnamese", "--seed", "18446744073709551615"},
         [](const O& o) {
             // This is 2^64 - 1, which a parser going through a signed 64-bit integer or a double
             // could not return intact.
             return o.dataDir == "d" && o.lang == "Vietnamese" && o.seed == 18446744073709551615ull;
         },
         "data, language, largest seed"},
        {{"--log-level", "warning"},
         [](const O& o) { return o.logLevel == engine::LogLevel::Warning; },
         "log level"},
        {{"--fullscreen", "--autoplay", "--scene", "s.json"},
         [](const O& o) { return o.fullscreen && o.autoplay && o.scene == "s.json"; },
         "later flags"},
        {{"--frames", "5", "--frames", "7"}, [](const O& o) { return o.frames == 7; }, "last wins"},
        {{"--chaos"}, [](const O& o) { return o.chaos && o.autoplay; }, "chaos plays too"},
    };
    for (const auto& c : cases) {
        app::ParsedOptions p = Parse(c.args);
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
        EXPECT_TRUE(p.ok()) << c.what << ": " << p.error;
        EXPECT_TRUE(c.check(p.options)) << c.what;
    }
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    // Messages are matched in full, so rewording one in the parser means editing its row here.
    // '--bogus=1' is reported without its value, '0x960' counts as width zero rather than
    // hexadecimal, and 'nan' needs its own row because a plain 'value <= 0' test is false for it.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--bogus"}, "unknown flag '--bogus' (see --help)"},
        {{"--bogus=1"}, "unknown flag '--bogus' (see --help)"},
        {{"stray"}, "unexpected argument 'stray' (see --help)"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames", "0"}, "--frames: '0' is not a whole number above 0"},
        {{"--frames", "3x"}, "--frames: '3x' is not a whole number above 0"},
        {{"--frames", "-2"}, "--frames: '-2' is not a whole number above 0"},
        {{"--window", "540"}, "--window: '540' is not WIDTHxHEIGHT in pixels (e.g. 540x960)"},
        {{"--window", "0x960"}, "--window: '0x960' is not WIDTHxHEIGHT in pixels (e.g. 540x960)"},
        {{"--window", "99999x960"},
         "--window: '99999x960' is not WIDTHxHEIGHT in pixels (e.g. 540x960)"},
        {{"--fixed-dt", "0"}, "--fixed-dt: '0' is not a time in seconds above 0 (e.g. 0.016667)"},
        {{"--fixed-dt", "nan"},
         "--fixed-dt: 'nan' is not a time in seconds above 0 (e.g. 0.016667)"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0"},
        {{"--log-level", "debug"}, "--log-level: 'debug' is not one of info, warning, error"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot="}, "--screenshot needs a non-empty value"},
    };
    for (const auto& [args, expected] : cases) {
        app::ParsedOptions p = Parse(args);
        // Printing args[0] requires every row to hold at least one argument.
        EXPECT_EQ(p.error, expected) << "args[0] = " << args[0];
    }
}

TEST(Options, UsageListsEveryFlag) {
    std::string usage = app::Usage();
    // Placeholders matter to the search: '--screenshot FILE' cannot be satisfied by the
    // '--screenshot-dir DIR' entry, whereas a bare '--screenshot' would be.
    for (const char* flag :
         {"--help", "--version", "--window WxH", "--fullscreen", "--data-dir DIR", "--lang NAME",
          "--headless", "--frames N", "--fixed-dt S", "--screenshot FILE", "--screenshot-dir DIR",
          "--seed N", "--log-level LEVEL", "--scene FILE", "--autoplay", "--chaos"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
