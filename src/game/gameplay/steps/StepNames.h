/*
 * Specializes the codec's name table for `Step`, each text spelled like its enumerator. Code that
 * describes a `Step` field must include this before the codec first uses the table, as ItemInfo's
 * header does.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"
#include "game/data/Step.h"

// Level templates name a step's contribution ("COLOR_PAPER") instead of its number.
template <>
struct engine::EnumNames<game::Step> {
    using E = game::Step;
    static constexpr std::array<std::pair<std::string_view, E>, 11> values{
        {{"NONE", E::NONE},
         {"BOOK_COVER", E::BOOK_COVER},
         {"SEALS", E::SEALS},
         {"COLOR_PAPER", E::COLOR_PAPER},
         {"TEXTURE_CARD", E::TEXTURE_CARD},
         {"MAIN_POSTER", E::MAIN_POSTER},
         {"STICKER", E::STICKER},
         {"TAPE", E::TAPE},
         {"TEXT_PAPER", E::TEXT_PAPER},
         {"DECORATE", E::DECORATE},
         {"GIF", E::GIF}}};
};
