#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "game/data/GameData.h"

namespace game {

// GameData as JSON, for inspecting and editing save files: every member under its own
// name, enumerations as their numbers, absent texts and lists as null.
class GameDataJson {
public:
    static nlohmann::json ToJson(const GameData& data);
    // Strict: every member must be present with the right kind, integers must fit in 32
    // bits, and unknown keys are refused, so a typo never passes silently.
    static engine::Result<GameData> FromJson(const nlohmann::json& json);
};

}  // namespace game
