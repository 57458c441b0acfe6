/*
 * Turns a JSON file of level names and pictures into a list in memory and looks pictures up in it
 * by level name. Load does the reading and checking up front, so the lookup touches no file and
 * works only from the entries that passed. One bad entry is dropped on its own and the rest of the
 * list still loads.
 */
#include "game/flow/ThumbnailManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"

namespace game {

ThumbnailManager ThumbnailManager::Load(std::string_view file) {
    ThumbnailManager out;
    auto path = engine::AssetPath(file);
    auto text = path ? engine::ReadWholeFile(*path) : std::nullopt;
    // The false turns parse exceptions off: bad text yields a discarded value, which is_object()
    // below turns away just like the null value made when nothing was read.
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("thumbnailsLevel") || !j["thumbnailsLevel"].is_array()) {
        engine::Log::ErrorF("[Thumbnails] {} could not be read; no thumbnails", file);
        return out;
    }
    const auto& list = j["thumbnailsLevel"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const char* wrong = !e.is_object()                                        ? ""
                            : !e.contains("name") || !e["name"].is_string()       ? "name"
                            : !e.contains("picture") || !e["picture"].is_string() ? "picture"
                                                                                  : nullptr;
        if (wrong) {
            engine::Log::ErrorF("[Thumbnails] {}: thumbnailsLevel[{}]{}{} is not text; left out",
                                file, i, *wrong ? "." : "", wrong);
            continue;
        }
        engine::Sprite s;
        s.path = e["picture"].get<std::string>();
        out.thumbnailsLevel.push_back({e["name"].get<std::string>(), s});
    }
    return out;
}

std::optional<engine::Sprite> ThumbnailManager::getSpriteByLevel(std::string_view level) const {
    for (auto& t : thumbnailsLevel)
        if (t.name == level) return t.picture;
    if (thumbnailsLevel.empty()) return std::nullopt;
    return thumbnailsLevel.front().picture;
}

}  // namespace game
