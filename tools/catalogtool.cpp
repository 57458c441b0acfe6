// catalogtool: prepares the level catalogue shipped with the game. The running game never
// does any of this; it only reads the file.
//   catalogtool check FILE              reads FILE strictly and prints one line per entry
//   catalogtool check ASSETS_DIR        checks the shipped levels: catalogue, templates,
//                                       asset paths; one line per fault, exit 1 on any
//   catalogtool add-levels FILE N       appends Level_<n> entries up to N, then renumbers
//   catalogtool update FILE INDEX NAME BACKGROUND
//                                       renames the entry at INDEX and sets its background
//   catalogtool ids FILE                ids from names ("Tom's Diary" -> "Toms_Diary")
//   catalogtool order FILE              sorts by index and renumbers
//   catalogtool cost FILE               star prices by position
//   catalogtool unlock-all FILE         unlocks all entries, or locks all when all are open
//   catalogtool reset FILE              back to the shipped state: no progress, first open
//   catalogtool reset-data FILE DIR     reset FILE, then delete the save and preferences
//                                       in the data folder DIR
// Edits are written back crash-safely. Exit status 0 on success; 1 with one line on
// standard error for a broken file or a failed write; 2 for a bad command line.
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/Preferences.h"
#include "game/GameComponents.h"
#include "game/data/DataManager.h"
#include "game/data/StagesAssetFile.h"
#include "game/flow/LevelCatalogueCheck.h"

namespace {

using game::StagesAsset;
using game::StagesAssetFile;
using Args = std::vector<std::string>;

int Fail(const std::string& message) {
    fmt::print(stderr, "catalogtool: {}\n", message);
    return 1;
}

int Usage() {
    fmt::print(stderr,
               "usage: catalogtool check FILE|ASSETS_DIR\n"
               "       catalogtool ids|order|cost|unlock-all|reset FILE\n"
               "       catalogtool add-levels FILE N\n"
               "       catalogtool update FILE INDEX NAME BACKGROUND\n"
               "       catalogtool reset-data FILE DATA_DIR\n");
    return 2;
}

bool ToInt(const std::string& text, std::int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

int Check(const StagesAsset& asset) {
    for (const auto& e : asset.list)
        fmt::print("{} level {} {} {}\n", e->index, e->level, e->name.value_or(""),
                   e->isUnlocked ? "unlocked" : "locked");
    return 0;
}

int CheckAssets(const std::string& dir) {
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    const auto faults = game::CheckLevelCatalogue(dir);
    for (const auto& fault : faults) fmt::print(stderr, "catalogtool: {}\n", fault.Describe());
    if (!faults.empty()) return 1;
    fmt::print("{}: the levels are sound\n", dir);
    return 0;
}

// Reads the catalogue, lets `edit` change it and writes it back.
int Edit(const std::string& file, const std::function<int(StagesAsset&)>& edit) {
    auto asset = StagesAssetFile::Read(file);
    if (!asset) return Fail(fmt::format("{}: {}", file, asset.error()));
    if (int rc = edit(asset.value()); rc != 0) return rc;
    if (!StagesAssetFile::Write(asset.value(), file))
        return Fail(fmt::format("cannot write {}", file));
    return 0;
}

int ResetData(const std::string& file, const std::string& dir) {
    return Edit(file, [&dir](StagesAsset& asset) {
        engine::SetDataFolder(dir);
        engine::Preferences::SetGlobalFile(std::filesystem::path(dir) / "prefs.json");
        game::DataManager::ResetData(asset);
        return 0;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const Args args(argv + 1, argv + argc);
    if (args.size() < 2) return Usage();
    const std::string& command = args[0];
    const std::string& file = args[1];
    using Simple = void (StagesAsset::*)();
    const std::map<std::string_view, Simple> simple = {
        {"ids", &StagesAsset::UpdateIdByName}, {"order", &StagesAsset::OderByIndex},
        {"cost", &StagesAsset::UpdateCost},    {"unlock-all", &StagesAsset::UnlockAll},
        {"reset", &StagesAsset::ResetData},
    };
    if (args.size() == 2) {
        if (command == "check" && std::filesystem::is_directory(file)) return CheckAssets(file);
        if (command == "check") {
            auto asset = StagesAssetFile::Read(file);
            return asset ? Check(asset.value()) : Fail(fmt::format("{}: {}", file, asset.error()));
        }
        if (auto it = simple.find(command); it != simple.end())
            return Edit(file, [op = it->second](StagesAsset& a) {
                (a.*op)();
                return 0;
            });
    }
    std::int32_t number = 0;
    if (command == "add-levels" && args.size() == 3 && ToInt(args[2], number))
        return Edit(file, [number](StagesAsset& a) {
            a.AddLevel(number);
            a.UpdateIndex();
            return 0;
        });
    if (command == "update" && args.size() == 5 && ToInt(args[2], number))
        return Edit(file, [&](StagesAsset& a) {
            a.UpdateData(number, args[3], args[4]);
            return 0;
        });
    if (command == "reset-data" && args.size() == 3) return ResetData(file, args[2]);
    return Usage();
}
