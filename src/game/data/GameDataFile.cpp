/*
 * Carries a GameData to and from its file, with SaveFileCodec converting the bytes and the global
 * DataWriter doing the file work. Both directions ask the writer whether data for the path is
 * still waiting, since a save handed over may not be on disk yet. Standard exceptions end in the
 * log and do not reach the caller.
 */
#include "game/data/GameDataFile.h"

#include <fmt/chrono.h>

#include <ctime>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataWriter.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveFiles.h"

namespace game {
namespace fs = std::filesystem;

void GameDataFile::SaveData(const std::string& fileName, std::shared_ptr<const GameData> data) {
    const std::string path = SaveFiles::FileNameToPath(fileName + ".gd");
    try {
        auto& writer = engine::DataWriter::Global();
        std::error_code ec;
        // Asked before the hand-over, because afterwards this very save could count as waiting.
        // The answer only chooses the log message.
        const bool existed = writer.HasWaiting(path) || fs::exists(path, ec);
        // The lambda holds a share of the record, keeping it alive until it is encoded, and
        // catches for itself because the try around this call may have ended by the time it runs.
        writer.WriteMade(path, [data = std::move(data), fileName]() -> std::optional<std::string> {
            try {
                return SaveFileCodec::Encode(*data);
            } catch (const std::exception& e) {
                engine::Log::Error("[SaveData] Exception: " + fileName + " " + e.what());
                return std::nullopt;
            }
        });
        if (existed) {
            const std::time_t now = std::time(nullptr);
            engine::Log::Info(fmt::format("[SaveData] Done: {} {:%Y-%m-%d %H:%M:%S}\n{}", fileName,
                                          fmt::localtime(now), path));
        } else {
            engine::Log::Info("[SaveData] Done: " + fileName + "\n" + path);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("[SaveData] Exception: " + fileName + " " + e.what());
    }
}

std::optional<GameData> GameDataFile::LoadData(const std::string& fileName) {
    const std::string path = SaveFiles::FileNameToPath(fileName + ".gd");
    auto& writer = engine::DataWriter::Global();
    std::error_code ec;
    // A file counts as missing only when the check itself worked; if exists() reports an error,
    // the read is still tried.
    if (!writer.HasWaiting(path) && !fs::exists(path, ec) && !ec) {
        engine::Log::Warning("[LoadData] Error " + fileName + " NOT found");
        return std::nullopt;
    }
    try {
        auto bytes = writer.Read(path);
        if (!bytes) throw std::runtime_error("the file cannot be read");
        auto data = SaveFileCodec::Decode(*bytes);
        if (!data) throw std::runtime_error(data.error());
        engine::Log::Info("[LoadData] Done: " + fileName);
        return std::move(data.value());
    } catch (const std::exception& e) {
        engine::Log::Error("[LoadData]: Exception: " + fileName + " " + e.what());
    }
    // Reached only after a failed read or decode; a missing file has returned above.
    engine::KeepAsideAsBad(path);
    return std::nullopt;
}

}  // namespace game
