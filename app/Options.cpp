/*
 * Turns command-line arguments into an Options by way of one table of flags. ParseOptions splits
 * an argument into name and value, finds the table entry and calls its Apply, which checks the
 * text and writes the fields. An Apply reports trouble as a non-empty string, and that string
 * becomes the error of the result. Usage prints the same table, so a flag added there is both
 * parsed and listed. Parsing has no other effects: --help and --version merely set their switches.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

#include <fmt/format.h>

namespace app {
namespace {

// Gives an error line, or empty when the value was taken.
using Apply = std::function<std::string(Options&, std::string_view value)>;

// One row of the table. The views point at string literals, so they stay valid for the whole run.
struct Flag {
    std::string_view name;
    std::string_view value;  // placeholder in the usage text; empty: the flag takes none
    std::string_view help;
    Apply apply;
};

// Succeeds only when the whole text is the number: "12x" stops at the x and fails, as do an empty
// text, a leading space or plus sign, and a value too large for T. An unsigned T also refuses a
// minus sign.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Bad(std::string_view flag, std::string_view value, std::string_view expected) {
    return fmt::format("{}: '{}' is not {}", flag, value, expected);
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a whole number. Both sides must lie in 1 to 16384, and neither field changes unless both
// pass.
std::string ParseWindow(Options& o, std::string_view v) {
    constexpr int kLargest = 16384;
    auto x = v.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) ||
        !ParseNumber(v.substr(x + 1), h) || w < 1 || h < 1 || w > kLargest || h > kLargest)
        return Bad("--window", v, "WIDTHxHEIGHT in pixels (e.g. 540x960)");
    o.windowWidth = w;
    o.windowHeight = h;
    return {};
}

std::string ParseFrames(Options& o, std::string_view v) {
    std::int64_t n = 0;
    if (!ParseNumber(v, n) || n < 1) return Bad("--frames", v, "a whole number above 0");
    o.frames = n;
    return {};
}

std::string ParseFixedDt(Options& o, std::string_view v) {
    // from_chars also reads "inf" and "nan" for floats. The isfinite test is what stops a NaN,
    // since both comparisons with it are false.
    float s = 0;
    if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 60)
        return Bad("--fixed-dt", v, "a time in seconds above 0 (e.g. 0.016667)");
    o.fixedDt = s;
    return {};
}

std::string ParseSeed(Options& o, std::string_view v) {
    std::uint64_t n = 0;
    if (!ParseNumber(v, n)) return Bad("--seed", v, "a whole number from 0");
    o.seed = n;
    return {};
}

std::string ParseLevels(Options& o, std::string_view v) {
    int n = 0;
    // 0 is refused here because Options::levels uses 0 for "the rest of the catalogue"; leaving
    // the flag out is how to ask for that.
    if (!ParseNumber(v, n) || n < 1) return Bad("--levels", v, "a whole number above 0");
    o.levels = n;
    return {};
}

std::string ParseLogLevel(Options& o, std::string_view v) {
    // Compares against LogLevelName, so the accepted words are the logger's own names, matched
    // exactly and with case.
    for (auto level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
        if (v == engine::LogLevelName(level)) {
            o.logLevel = level;
            return {};
        }
    return Bad("--log-level", v, "one of info, warning, error");
}

// A flag that stores its text as given; it must not be empty.
Apply Text(std::string Options::*field, std::string_view flag) {
    // Captures a pointer to the member, not to an Options, so one Apply serves whichever Options
    // it is called with. The flag's name is kept as a view and must outlive the table; the callers
    // pass literals.
    return [field, flag](Options& o, std::string_view v) -> std::string {
        if (v.empty()) return fmt::format("{} needs a non-empty value", flag);
        o.*field = std::string(v);
        return {};
    };
}

// For flags without a value: the text argument is ignored, and the field can only be turned on.
Apply Switch(bool Options::*field) {
    return [field](Options& o, std::string_view) -> std::string {
        o.*field = true;
        return {};
    };
}

// Built once, on the first call, and never changed afterwards, so ParseOptions may hold pointers
// into it. The order here is the order of the --help text. An empty second column makes a flag
// refuse a value; anything else makes it require one.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", "", "show this text and exit", Switch(&Options::help)},
        {"--version", "", "show the version and exit", Switch(&Options::version)},
        {"--window", "WxH", "window size in pixels (default 540x960)", ParseWindow},
        {"--fullscreen", "", "start fullscreen (F11 toggles)", Switch(&Options::fullscreen)},
        {"--data-dir", "DIR", "where the game keeps what it writes",
         Text(&Options::dataDir, "--data-dir")},
        {"--lang", "NAME", "display language, e.g. English", Text(&Options::lang, "--lang")},
        {"--headless", "", "no window: draw off-screen", Switch(&Options::headless)},
        {"--frames", "N", "stop after N frames", ParseFrames},
        {"--fixed-dt", "S", "advance every frame by S seconds", ParseFixedDt},
        {"--screenshot", "FILE", "write the last frame as PNG",
         Text(&Options::screenshot, "--screenshot")},
        {"--screenshot-dir", "DIR", "write the last frame as DIR/frame_N.png",
         Text(&Options::screenshotDir, "--screenshot-dir")},
        {"--seed", "N", "seed for everything random", ParseSeed},
        {"--log-level", "LEVEL", "info, warning or error (default info)", ParseLogLevel},
        {"--scene", "FILE",
         "scene to load (default: the game, assets/scenes/main.json; the toolkit gallery: "
         "assets/scenes/gallery.json)",
         Text(&Options::scene, "--scene")},
        {"--autoplay", "", "let the built-in player play from the home screen",
         Switch(&Options::autoplay)},
        {"--chaos", "",
         "--autoplay that also presses Undo, Next and Escape and taps beside the targets at "
         "random moments",
         [](Options& o, std::string_view) -> std::string {
             // Sets autoplay as well, because PlaySession only creates the built-in player when
             // autoplay is on; chaos by itself would do nothing.
             o.autoplay = o.chaos = true;
             return {};
         }},
        {"--tour", "",
         "let the built-in player open every screen and popup in every language (only --lang, "
         "when given) and check that every button can be reached and every label fits",
         Switch(&Options::tour)},
        {"--levels", "N", "levels the built-in player plays (default: the rest of the catalogue)",
         ParseLevels},
        {"--record", "FILE", "record the input of this session into FILE on quit",
         Text(&Options::record, "--record")},
        {"--replay", "FILE", "play the input recorded in FILE back",
         Text(&Options::replay, "--replay")},
    };
    return flags;
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
    ParsedOptions out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only the first '=' splits, so "--scene=a=b.json" keeps "a=b.json" as its value.
        // Arguments without the leading "--" are left whole.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (f.name == name) flag = &f;
        if (!flag) {
            out.error = arg.starts_with("-")
                            ? fmt::format("unknown flag '{}' (see --help)", name)
                            : fmt::format("unexpected argument '{}' (see --help)", arg);
            return out;
        }
        // Tests whether a value is present, not whether it has text: "--headless=" carries an
        // empty value and is refused too.
        if (flag->value.empty() && value) {
            out.error = fmt::format("{} takes no value", name);
            return out;
        }
        if (!flag->value.empty() && !value) {
            if (i + 1 >= args.size()) {
                out.error = fmt::format("{} needs a value ({})", name, flag->value);
                return out;
            }
            // Takes the next argument as it stands, even one starting with a dash, and moves i
            // past it so that the loop does not read it as a flag.
            value = args[++i];
        }
        // Flags apply in the order given, so when one is repeated the last value wins. An accepted
        // value leaves the error empty, which is what ok() tests.
        out.error = flag->apply(out.options, value.value_or(""));
        if (!out.ok()) return out;
    }
    return out;
}

std::string Usage() {
    std::string text = "Usage: pagecraft [flags]\n\nFlags:\n";
    for (const Flag& f : Flags()) {
        // The left column is padded to 24 characters: "--window WxH" has 12 and gets 12 spaces. A
        // longer entry would push its help text out of line.
        std::string left =
            f.value.empty() ? std::string(f.name) : fmt::format("{} {}", f.name, f.value);
        text += fmt::format("  {:<24}{}\n", left, f.help);
    }
    return text;
}

// Ends with a newline already, like Usage, so it can be printed as it is.
std::string VersionLine() {
    return fmt::format("pagecraft {}\n", PAGECRAFT_VERSION);
}

}  // namespace app
