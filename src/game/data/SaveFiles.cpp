/*
 * Writes bytes to a file, builds paths in the data folder and deletes files. Save reports its
 * outcome through both the log and the status callback, while Delete only logs its failures. Paths
 * are used as given; just the copy shown in Save's log gets backslashes.
 */
#include "game/data/SaveFiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/io/AssetPaths.h"

namespace game {
namespace fs = std::filesystem;

namespace {

std::string WithBackslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

void SaveFiles::Save(const std::function<void(FileStatus)>& status, const std::string& path,
                     std::span<const std::uint8_t> fileBytes) {
    // Gives the failure with its status, or nothing once the bytes are on disk.
    auto write = [&]() -> std::optional<std::pair<FileStatus, std::string>> {
        if (path.empty()) return std::pair(FileStatus::Fail, std::string("the path is empty"));
        const fs::path file(path);
        std::error_code ec;
        // A bare file name has no parent, so this step is skipped and `ec` stays clear. An
        // existing folder is no error either.
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        if (ec) return std::pair(FileStatus::NotFound, ec.message());
        const std::string_view bytes(reinterpret_cast<const char*>(fileBytes.data()),
                                     fileBytes.size());
        if (!engine::WriteFileAtomically(file, bytes))
            return std::pair(FileStatus::NotFound, std::string("the file could not be written"));
        return std::nullopt;
    };
    std::optional<std::pair<FileStatus, std::string>> failure;
    try {
        failure = write();
    } catch (const std::exception& e) {
        failure = std::pair(FileStatus::Fail, std::string(e.what()));
    }
    const std::string shown = WithBackslashes(path);
    if (failure) {
        engine::Log::Warning("Failed To Save Data to: " + shown);
        engine::Log::Warning("Error: " + failure->second);
    } else {
        engine::Log::Info("Saved Data to: " + shown);
    }
    // Called outside the try block, so an exception from the callback reaches the caller and is
    // not taken for a failed write.
    if (status) status(failure ? failure->first : FileStatus::Success);
}

std::string SaveFiles::FileNameToPath(const std::string& fileName) {
    return (engine::DataFolder() / fileName).string();
}

void SaveFiles::Delete(const std::string& path) {
    auto fail = [](const std::string& message) {
        engine::Log::Error("[WWWWHeper] + Delete: " + message);
    };
    if (path.empty()) return fail("the path is empty");
    std::error_code ec;
    // Does not follow a symbolic link, so a link to a folder is itself removed and its target
    // stays.
    const auto kind = fs::symlink_status(path, ec).type();
    // Tested before `ec`, which may also be set for a missing file; having nothing to delete
    // counts as success.
    if (kind == fs::file_type::not_found) return;
    if (ec) return fail(ec.message());
    if (kind == fs::file_type::directory) return fail(path + " is a folder, not a file");
    if (!fs::remove(path, ec) && ec) fail(ec.message());
}

}  // namespace game
