#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes a whole file so that a crash at any moment leaves either the old file or the
// new one, never a mix: a temporary file in the same folder, flushed to disk, then
// renamed over the target. Gives false (and logs why) when any step fails; the old
// file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same without a log line: gives "" when written, else why not.
std::string TryWriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Moves an unreadable file aside as `<name>.bad` (replacing an older one) so it is kept
// for the player, not overwritten. Gives false when the move failed.
bool KeepAsideAsBad(const std::filesystem::path& path);

}  // namespace engine
