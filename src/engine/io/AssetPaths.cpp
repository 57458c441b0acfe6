/*
 * Holds two process-wide folders, one for assets and one for written data, and turns relative
 * names into paths under them. Both lookups go through Inside, so they refuse the same names.
 * Setting a folder affects only paths asked for afterwards.
 */
#include "engine/io/AssetPaths.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
// A function-local static is built on first use, so it is ready even during another file's static
// initialisation.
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

namespace {
// `relative` under `folder`, when it names a place inside it.
std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder,
                                            std::string_view relative, std::string_view what) {
    std::filesystem::path p(relative);
    bool climbs = false;
    for (auto& part : p)
        if (part == "..") climbs = true;
    // Any ".." part is refused, so "a/../b" fails although it would end up inside. An absolute
    // name would replace the folder in the join below.
    if (relative.empty() || p.is_absolute() || p.has_root_name() || climbs) {
        Log::ErrorF("[Assets] refused the {} name '{}'", what, relative);
        return std::nullopt;
    }
    return folder / p;
}
}  // namespace

std::optional<std::filesystem::path> AssetPath(std::string_view relative) {
    return Inside(RootSlot(), relative, "asset");
}

std::optional<std::filesystem::path> DataPath(std::string_view relative) {
    return Inside(DataSlot(), relative, "data file");
}

}  // namespace engine
