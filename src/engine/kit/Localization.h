#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

// The translation tables and the display language. Each table is one JSON file named
// after its language ("English.json": {"key": "text", ...}) in one folder; languages are
// named in English. A lookup falls back to English, then to the key itself, so a missing
// text shows something and is logged once. Main thread only.
class Localization {
public:
    static constexpr std::string_view kFallbackLanguage = "English";

    // The process's tables; a test world starts it empty.
    static Localization& Global();

    // Reads every table of `folder`; a file that does not parse is logged and skipped.
    // True when at least the English table loaded.
    bool LoadTables(const std::filesystem::path& folder);
    void Clear();

    bool HasLanguage(std::string_view language) const;
    // The loaded languages, sorted by name.
    std::vector<std::string> Languages() const;
    // The keys of one table, sorted; empty for an unknown language.
    std::vector<std::string> Keys(std::string_view language) const;
    // The text of `key` in `language` exactly as the table has it, or none.
    const std::string* Find(std::string_view language, std::string_view key) const;

    const std::string& CurrentLanguage() const { return current_; }
    // Switches the display language and tells every LocalizationChanged listener, even
    // when the language stays the same (a reload). An unknown language is refused with a
    // log line and changes nothing.
    bool CurrentLanguage(std::string_view language);

    // The text of `key` in the current language. The empty key gives "".
    std::string Get(std::string_view key) const;

    Signal<> LocalizationChanged;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    std::map<std::string, Table, std::less<>> tables_;
    std::string current_{kFallbackLanguage};
    mutable std::vector<std::string> reportedMissing_;
};

}  // namespace engine
