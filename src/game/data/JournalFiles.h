#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The journal's files in the data folder go through the data writer: written crash-safely
// off the frame, and read as last handed over, written or not.
void WriteJournalFile(std::filesystem::path path, std::string bytes);
std::optional<std::string> ReadJournalFile(const std::filesystem::path& path);
void RemoveJournalFile(std::filesystem::path path);

}  // namespace game
