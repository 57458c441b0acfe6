#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace game {

// Gameplay sounds; a member's name is the name of its clip under Sounds/GamePlay.
enum class SoundName {
    Ripping_paper = 0,
    Peel_plastic_off = 1,
    Peel_paper = 2,
    Stamp_cover_book = 3,
    Tape = 4,
    Tear_paper = 5,
};

}  // namespace game

// The clip names; templates name a sheet's sound ("Peel_paper") instead of its number.
template <>
struct engine::EnumNames<game::SoundName> {
    using E = game::SoundName;
    static constexpr std::array<std::pair<std::string_view, E>, 6> values{
        {{"Ripping_paper", E::Ripping_paper},
         {"Peel_plastic_off", E::Peel_plastic_off},
         {"Peel_paper", E::Peel_paper},
         {"Stamp_cover_book", E::Stamp_cover_book},
         {"Tape", E::Tape},
         {"Tear_paper", E::Tear_paper}}};
};
