#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where the game's data files live. Asset names in prefabs and catalogues are relative
// paths under this folder; a name that is absolute or climbs out with ".." is refused.
void SetAssetRoot(const std::filesystem::path& root);
const std::filesystem::path& AssetRoot();
std::optional<std::filesystem::path> AssetPath(std::string_view relative);

// Where everything the game writes goes (saves, preferences, logs).
void SetDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& DataFolder();
// A file the game wrote itself, by its relative name in the data folder; a name that is
// absolute or climbs out with ".." is refused.
std::optional<std::filesystem::path> DataPath(std::string_view relative);

}  // namespace engine
