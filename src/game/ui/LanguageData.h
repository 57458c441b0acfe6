#pragma once
#include <string>

#include "engine/data/Fields.h"
#include "engine/scene2d/Sprite.h"

namespace game {

// One language the player can choose: its name in the translation tables and its flag.
struct LanguageData {
    std::string language;
    engine::Sprite spr;

    static void Describe(engine::Fields<LanguageData>& f) {
        f("language", &LanguageData::language)("spr", &LanguageData::spr);
    }
};

}  // namespace game
