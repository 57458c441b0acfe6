#include "engine/io/AssetPaths.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = "assets";
    return root;
}
std::filesystem::path& DataSlot() {
    static std::filesystem::path data = ".";
    return data;
}
}  // namespace

void SetAssetRoot(const std::filesystem::path& root) {
    RootSlot() = root;
}
const std::filesystem::path& AssetRoot() {
    return RootSlot();
}
void SetDataFolder(const std::filesystem::path& folder) {
    DataSlot() = folder;
}
const std::filesystem::path& DataFolder() {
    return DataSlot();
}

std::optional<std::filesystem::path> AssetPath(std::string_view relative) {
    std::filesystem::path p(relative);
    bool climbs = false;
    for (auto& part : p)
        if (part == "..") climbs = true;
    if (relative.empty() || p.is_absolute() || p.has_root_name() || climbs) {
        Log::ErrorF("[Assets] refused the asset name '{}'", relative);
        return std::nullopt;
    }
    return RootSlot() / p;
}

}  // namespace engine
