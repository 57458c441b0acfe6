#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

// One line as it reached the log: the game's texts go through unchanged.
struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines below the threshold are dropped before any sink sees them.
// Sinks are called in the order they were added, on the calling thread.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void InfoF(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void WarningF(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void ErrorF(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    // Gives a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    static void SetThreshold(LogLevel level);
    static LogLevel Threshold();
    // The sink that prints to standard error; on by default.
    static void SetConsoleEnabled(bool on);
};

// Keeps every line written while it lives; tests assert on it instead of printing.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Lines that contain `text`, at `level` or any level.
    std::vector<LogLine> Containing(std::string_view text) const;
    std::vector<LogLine> Containing(std::string_view text, LogLevel level) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int token_;
};

}  // namespace engine
