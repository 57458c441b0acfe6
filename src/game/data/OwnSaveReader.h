#pragma once
#include <optional>
#include <string_view>

#include "game/data/GameData.h"

namespace game {

// The quick way in for the files the game writes itself: the GameData whose encoding is
// exactly these bytes, or none for anything else (another writer's layout, a damaged
// file), which then takes the general, strict path. A GameData is given only when the
// strict path would give the same one, so what is accepted does not change.
std::optional<GameData> ReadOwnSave(std::string_view bytes);

}  // namespace game
