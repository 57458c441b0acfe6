#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "game/util/FileStatus.h"

namespace game {

// The game's own files in the data folder: where they are, writing and deleting them.
class SaveFiles {
public:
    // The data folder joined with `fileName`.
    static std::string FileNameToPath(const std::string& fileName);

    // Writes `fileBytes` to `path`, making its folder when missing, and reports Success,
    // NotFound (the file could not be written) or Fail.
    static void Save(const std::function<void(FileStatus)>& status, const std::string& path,
                     std::span<const std::uint8_t> fileBytes);

    // Writes `data` as indented JSON to `path`. Throws when it cannot.
    template <class T>
    static void SaveItemJson(const T& data, const std::string& path) {
        if (path.empty()) throw std::invalid_argument("SaveItemJson: the path is empty");
        const std::string text = nlohmann::json(data).dump(4);
        if (!engine::WriteFileAtomically(path, text))
            throw std::runtime_error("SaveItemJson: cannot write " + path);
        engine::Log::Info("File created: " + path);
    }

    // Deletes the file at `path` when there is one.
    static void Delete(const std::string& path);
};

}  // namespace game
