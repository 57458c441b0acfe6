#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace game {

// The phases a level takes its current step through.
enum class States : std::int32_t {
    NONE = 0,
    INTRO = 1,
    IDLE = 2,
    ACTION = 3,  // allowed by the rules, never asked for
    FINAL = 4,
    PAUSE = 5,  // allowed by the rules, never asked for
};

}  // namespace game

template <>
struct engine::EnumNames<game::States> {
    using E = game::States;
    static constexpr std::array<std::pair<std::string_view, E>, 6> values{{{"NONE", E::NONE},
                                                                           {"INTRO", E::INTRO},
                                                                           {"IDLE", E::IDLE},
                                                                           {"ACTION", E::ACTION},
                                                                           {"FINAL", E::FINAL},
                                                                           {"PAUSE", E::PAUSE}}};
};
