#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene2d/Sprite.h"

namespace game {

// The level thumbnails, by level name; a data file under the asset root.
class ThumbnailManager {
public:
    struct Thumbnail {
        std::string name;
        engine::Sprite picture;
    };
    std::vector<Thumbnail> thumbnailsLevel;

    // Reads assets/<file>; a broken file logs once and gives an empty list.
    static ThumbnailManager Load(std::string_view file = "data/thumbnails.json");

    // The picture named `level`, else the first picture, else none.
    std::optional<engine::Sprite> getSpriteByLevel(std::string_view level) const;
};

}  // namespace game
