#pragma once
#include <memory>
#include <string>

#include "game/data/StagesAsset.h"

namespace game::testing {

// A catalogue of `n` shipped-looking entries: Level_1 ... Level_n, all locked.
inline StagesAsset Catalogue(int n) {
    StagesAsset a;
    for (int i = 0; i < n; ++i) {
        auto e = std::make_shared<StageData>();
        e->name = e->id = "Level_" + std::to_string(i + 1);
        e->index = i;
        e->level = i + 1;
        a.list.push_back(e);
    }
    return a;
}

}  // namespace game::testing
