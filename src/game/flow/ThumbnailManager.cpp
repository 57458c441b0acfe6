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
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("thumbnailsLevel") || !j["thumbnailsLevel"].is_array()) {
        engine::Log::ErrorF("[Thumbnails] {} could not be read; no thumbnails", file);
        return out;
    }
    for (auto& e : j["thumbnailsLevel"]) {
        if (!e.is_object() || !e.value("name", nlohmann::json()).is_string() ||
            !e.value("picture", nlohmann::json()).is_string())
            continue;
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
