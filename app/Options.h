#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace app {

// What the command line asked for. Empty strings and options mean "the default".
struct Options {
    bool help = false;
    bool version = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string dataDir;  // empty: the user's data folder
    std::string lang;     // empty: the system's language
    bool headless = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<float> fixedDt;        // seconds per frame instead of the wall clock
    std::string screenshot;              // PNG of the last frame
    std::string screenshotDir;           // folder for screenshots named by frame
    std::optional<std::uint64_t> seed;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    std::string scene;
    bool autoplay = false;
    bool chaos = false;  // the built-in player also presses and taps out of turn
    bool tour = false;   // the built-in player's tour of every screen in every language
    int levels = 0;      // levels the autoplayer plays; 0: the rest of the catalogue
    std::string record;  // input recording written on quit
    std::string replay;  // input recording played back instead of the player's input
};

// The outcome of parsing: the options, or one line saying what was wrong.
// The built-in player runs: the game plays or tours itself.
inline bool SelfPlaying(const Options& o) {
    return o.autoplay || o.tour;
}

struct ParsedOptions {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name; `--flag value` and `--flag=value` both
// work. Stops at the first bad argument.
ParsedOptions ParseOptions(std::span<const std::string_view> args);

// The --help text.
std::string Usage();

// The --version line.
std::string VersionLine();

}  // namespace app
