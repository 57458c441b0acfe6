#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/StageData.h"
#include "game/data/UserData.h"

namespace game {

// The saved record: the file GameData.gd holds exactly one. `user` and `stages` may be
// null in a file; a new record has both.
struct GameData {
    std::optional<UserData> user = UserData{};
    std::optional<std::vector<StageData>> stages = std::vector<StageData>{};
    std::int32_t typeMap = -1;
    bool isSetupRemoteConfig = false;

    // The saved members in the file's order (see SaveData::Members).
    template <class Self, class Visit>
    static void Members(Self& s, Visit&& visit) {
        visit("user", s.user);
        visit("stages", s.stages);
        visit("typeMap", s.typeMap);
        visit("isSetupRemoteConfig", s.isSetupRemoteConfig);
    }

    bool operator==(const GameData&) const = default;
};

}  // namespace game
