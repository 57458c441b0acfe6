/*
 * Fixes the number of each interaction kind and gives the field codec a matching name for it.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace game {

// The kind of interaction a step asks for. Stored in level templates: values never change.
enum class StepType : std::int32_t {
    SELECT = 0,
    TEAR = 1,
    SLICE = 2,
    TAPE = 3,
    SEALS = 4,
    PEEL = 5,
    GIF = 6,
};

}  // namespace game

template <>
struct engine::EnumNames<game::StepType> {
    using E = game::StepType;
    // The length is written out, so a new kind needs a larger count as well as its pair. A count
    // larger than the list would fill the rest with empty names paired with value 0, which is
    // SELECT.
    static constexpr std::array<std::pair<std::string_view, E>, 7> values{{{"SELECT", E::SELECT},
                                                                           {"TEAR", E::TEAR},
                                                                           {"SLICE", E::SLICE},
                                                                           {"TAPE", E::TAPE},
                                                                           {"SEALS", E::SEALS},
                                                                           {"PEEL", E::PEEL},
                                                                           {"GIF", E::GIF}}};
};
