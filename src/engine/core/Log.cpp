/*
 * Sends log lines to standard error and to the registered sinks, and lets a capture object collect
 * them. One process-wide state holds the threshold, the console switch and the sinks, and its
 * mutex guards them all. Write filters and prints under that mutex, then calls copies of the sinks
 * after releasing it. A capture registers its own sink on construction and removes it by token on
 * destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextToken = 1;
    LogLevel threshold = LogLevel::Info;
    bool console = true;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

// The names are string literals, so Write may pass data() to %s, which needs a terminating zero.
std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // A line at the threshold passes: with Warning set, Info is dropped and Warning still goes
        // out.
        if (level < s.threshold) return;
        if (s.console)
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(),
                         static_cast<int>(text.size()), text.data());
        for (auto& [token, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so one may log again without deadlocking.
    LogLine line{level, std::string(text)};
    for (auto& sink : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens count up from 1 and aren't reused after a removal, so an old token can't match a
    // newer sink.
    s.sinks.emplace_back(s.nextToken, std::move(sink));
    return s.nextToken++;
}

void Log::RemoveSink(int token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [token](const auto& e) { return e.first == token; });
}

void Log::SetThreshold(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().threshold = level;
}

LogLevel Log::Threshold() {
    std::lock_guard lock(State().mutex);
    return State().threshold;
}

void Log::SetConsoleEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

LogCapture::LogCapture() {
    token_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(token_);
}

std::vector<LogLine> LogCapture::Containing(std::string_view text) const {
    std::vector<LogLine> out;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) out.push_back(l);
    return out;
}

std::vector<LogLine> LogCapture::Containing(std::string_view text, LogLevel level) const {
    auto out = Containing(text);
    std::erase_if(out, [level](const LogLine& l) { return l.level != level; });
    return out;
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [level](auto& l) { return l.level == level; }));
}

}  // namespace engine
