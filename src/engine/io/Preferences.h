#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The key-value store of small settings (switches, language, counters), kept as a JSON
// file in the data folder. Values are typed: reading a key as another type gives the
// default. Changes live in memory until Save hands them to the data writer.
class Preferences {
public:
    // Reads `file`; an unreadable store is kept aside as `<name>.bad` and a fresh one used.
    explicit Preferences(std::filesystem::path file);

    // The store the game uses; SetGlobalFile chooses its file (in the data folder).
    static Preferences& Global();
    static void SetGlobalFile(const std::filesystem::path& file);
    // Puts `store` in place of the global one (none: made on the next Global) and gives
    // back the one it replaces, so a caller can put that back later.
    static std::unique_ptr<Preferences> ExchangeGlobal(std::unique_ptr<Preferences> store);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands the file to the data writer when anything changed since the last Save.
    void Save();
    bool Dirty() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

private:
    const nlohmann::json* Find(std::string_view key, char kind) const;
    void Set(std::string_view key, char kind, nlohmann::json value);

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();  // key -> {"i": 3} / {"f": 0.5} / {"s": ""}
    bool dirty_ = false;
};

}  // namespace engine
