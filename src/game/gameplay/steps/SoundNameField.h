/*
 * Gives the field codec a table of six sound names and their enum values, so text can stand for a
 * sound; a sound left out of it has no name here.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"
#include "game/audio/SoundName.h"

// Templates name a sheet's sound ("Peel_paper") instead of its number.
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
