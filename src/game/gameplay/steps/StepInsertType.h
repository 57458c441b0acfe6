#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace game {

// Whether a step shows its choice on its one item or places a copy for every choice.
enum class StepInsertType : std::int32_t {
    SINGLE = 0,
    MULTIPLE = 1,
};

}  // namespace game

template <>
struct engine::EnumNames<game::StepInsertType> {
    using E = game::StepInsertType;
    static constexpr std::array<std::pair<std::string_view, E>, 2> values{
        {{"SINGLE", E::SINGLE}, {"MULTIPLE", E::MULTIPLE}}};
};
