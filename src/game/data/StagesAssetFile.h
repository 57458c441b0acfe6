#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/data/StagesAsset.h"

namespace game {

// The catalogue as a JSON file:
//   { "unlockStarBase": 1, "unlockStarScale": 0.5,
//     "associatedSheetId": "", "associatedWorksheet": "",
//     "list": [ <every StageData member, as in the save JSON>, ... ] }
// Reading is strict: every key present with its kind, no unknown keys, entries indexed
// 0, 1, 2 ... in order, each with a name (the address of its level template).
class StagesAssetFile {
public:
    // Where the game's catalogue ships, under the asset root.
    static constexpr std::string_view kShipped = "data/stages.json";
    // The level played when the catalogue cannot be read.
    static constexpr std::string_view kFallbackLevel = "Level_1";

    static engine::Result<StagesAsset> Parse(std::string_view text);
    static engine::Result<StagesAsset> Read(const std::filesystem::path& file);
    static std::string ToText(const StagesAsset& asset);
    // Crash-safe; false (logged) when the file could not be written.
    static bool Write(const StagesAsset& asset, const std::filesystem::path& file);

    // The catalogue at `relative` under the asset root. A missing or broken file is
    // logged once and gives a catalogue of the fallback level alone.
    static StagesAsset LoadOrFallback(std::string_view relative = kShipped);
    static StagesAsset Fallback();
};

}  // namespace game
