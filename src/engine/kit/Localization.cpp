/*
 * Loads one table per JSON file and resolves keys against the current language. LoadTables fills
 * tables_, CurrentLanguage switches among the loaded tables and tells the listeners, and Get tries
 * the current table, then English, then gives the key back. Keys that reach that last step are
 * remembered in reportedMissing_ until Clear, which limits each to one log line per language.
 */
#include "engine/kit/Localization.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

Localization& Localization::Global() {
    static Localization global;
    return global;
}

bool Localization::LoadTables(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code form reports a missing folder through `ec` instead of throwing; the tables
    // loaded before stay as they were.
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        Log::ErrorF("[Localization] no translation tables in {}: {}", folder.string(),
                    ec.message());
        return false;
    }
    for (const auto& file : it) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path(), std::ios::binary);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::ErrorF("[Localization] {} is not a JSON object; skipped", file.path().string());
            continue;
        }
        Table table;
        for (auto e = j.begin(); e != j.end(); ++e) {
            if (!e.value().is_string()) {
                Log::WarningF("[Localization] {}: \"{}\" is not a text; skipped",
                              file.path().filename().string(), e.key());
                continue;
            }
            table.emplace(e.key(), e.value().get<std::string>());
        }
        // "French.json" becomes "French". A second load replaces the whole table, not key by key,
        // and ends the pointers Find gave into the old one. Tables whose file is gone from the
        // folder stay.
        tables_[file.path().stem().string()] = std::move(table);
    }
    // Checked after all files, so the other tables stay loaded even when this returns false. An
    // English table from an earlier load also counts.
    if (!HasLanguage(kFallbackLanguage)) {
        Log::ErrorF("[Localization] {} has no English table", folder.string());
        return false;
    }
    return true;
}

void Localization::Clear() {
    tables_.clear();
    current_ = std::string(kFallbackLanguage);
    reportedMissing_.clear();
    // Listeners are dropped without being told of the return to English; they must subscribe
    // again.
    LocalizationChanged.RemoveAllListeners();
}

bool Localization::HasLanguage(std::string_view language) const {
    return tables_.find(language) != tables_.end();
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> out;
    for (const auto& [name, table] : tables_) out.push_back(name);
    return out;
}

std::vector<std::string> Localization::Keys(std::string_view language) const {
    std::vector<std::string> out;
    if (auto t = tables_.find(language); t != tables_.end())
        for (const auto& [key, text] : t->second) out.push_back(key);
    return out;
}

const std::string* Localization::Find(std::string_view language, std::string_view key) const {
    auto t = tables_.find(language);
    if (t == tables_.end()) return nullptr;
    auto e = t->second.find(key);
    // Points into the table itself, so it lasts only until that table is reloaded or cleared.
    return e == t->second.end() ? nullptr : &e->second;
}

bool Localization::CurrentLanguage(std::string_view language) {
    if (!HasLanguage(language)) {
        Log::WarningF("[Localization] no table for \"{}\"; the language stays {}", language,
                      current_);
        return false;
    }
    // Set before the listeners run, so a Get from inside one already gives the new language.
    current_ = std::string(language);
    LocalizationChanged.Invoke();
    return true;
}

std::string Localization::Get(std::string_view key) const {
    if (key.empty()) return {};
    // An empty text counts as found and does not fall back to English.
    if (const std::string* text = Find(current_, key)) return *text;
    if (const std::string* text = Find(kFallbackLanguage, key)) return *text;
    // The language is part of the tag, so a key missing in French is logged again when it is
    // missing in German.
    std::string tagged = current_ + "/" + std::string(key);
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), tagged) ==
        reportedMissing_.end()) {
        Log::WarningF("[Localization] no text for \"{}\" in {}", key, current_);
        reportedMissing_.push_back(std::move(tagged));
    }
    return std::string(key);
}

}  // namespace engine
