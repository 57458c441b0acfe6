#pragma once
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/DataWriter.h"
#include "engine/io/Preferences.h"

namespace bench {

// A benchmark's own empty data folder under the system's temporary one, with the shipped
// assets and a quiet log; it goes when the benchmark is done, after the writer has put
// what was handed to it there. Make it before the engine and let it go after.
class ThrowAwayDataFolder {
public:
    explicit ThrowAwayDataFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / name) {
        engine::Log::SetConsoleEnabled(false);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::SetAssetRoot(PAGECRAFT_SOURCE_DIR "/assets");
        engine::SetDataFolder(path_);
        engine::Preferences::SetGlobalFile(path_ / "prefs.json");
    }
    ~ThrowAwayDataFolder() {
        engine::DataWriter::Global().Flush();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ThrowAwayDataFolder(const ThrowAwayDataFolder&) = delete;
    ThrowAwayDataFolder& operator=(const ThrowAwayDataFolder&) = delete;

private:
    std::filesystem::path path_;
};

}  // namespace bench
