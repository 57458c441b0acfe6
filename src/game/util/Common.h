/*
 * Formats messages and passes them to the engine log, or throws them in the case of Assert.
 * Overloads that take a context object add its name to the text.
 */
#pragma once
#include <fmt/args.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// Thin wrappers over the engine log. Patterns use numbered places: "{0} of {1}".
class Common {
public:
    // A lone message picks this overload over the template, so braces in it are printed as they
    // stand.
    static void Log(std::string_view message) { engine::Log::Info(message); }
    template <class... A>
    static void Log(std::string_view format, const A&... args) {
        engine::Log::Info(Format(format, args...));
    }
    static void LogWarning(std::string_view message, const engine::GameObject* context) {
        engine::Log::Warning(WithContext(message, context));
    }
    // The context comes first here, which leaves all trailing arguments to the pattern.
    template <class... A>
    static void LogWarning(const engine::GameObject* context, std::string_view format,
                           const A&... args) {
        LogWarning(Format(format, args...), context);
    }
    // These log only when `condition` is false.
    static void Warning(bool condition, std::string_view message,
                        const engine::GameObject* context = nullptr) {
        if (!condition) LogWarning(message, context);
    }
    template <class... A>
    static void Warning(bool condition, const engine::GameObject* context, std::string_view format,
                        const A&... args) {
        // Formatting happens only after the condition has failed; the arguments themselves are
        // evaluated by the caller either way.
        if (!condition) LogWarning(Format(format, args...), context);
    }
    // Fails with an error carrying the message when `condition` is false.
    static void Assert(bool condition, std::string_view message = "Assertion failed") {
        // Throws in every build, unlike the standard assert macro.
        if (!condition) throw std::logic_error(std::string(message));
    }
    template <class... A>
    static void Assert(bool condition, std::string_view format, const A&... args) {
        if (!condition) throw std::logic_error(Format(format, args...));
    }

    // A bad pattern is logged as written rather than lost.
    template <class... A>
    static std::string Format(std::string_view format, const A&... args) {
        // "{0} of {1}" with 3 and 10 gives "3 of 10"; with 3 alone fmt throws, and the pattern
        // itself is returned.
        try {
            return fmt::vformat(format, fmt::make_format_args(args...));
        } catch (const fmt::format_error&) {
            return std::string(format);
        }
    }

private:
    static std::string WithContext(std::string_view message, const engine::GameObject* context) {
        std::string text(message);
        // "No coins" on an object named Shop becomes "No coins (Shop)".
        if (context) text += " (" + context->name() + ")";
        return text;
    }
};

}  // namespace game
