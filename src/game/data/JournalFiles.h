#pragma once
#include <filesystem>
#include <string_view>

namespace game {

// Writes one of the journal's files in the data folder crash-safely; false (and one line)
// when it failed. Every journal file goes through here.
bool WriteJournalFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace game
