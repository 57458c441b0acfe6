/*
 * Names a panel's four states, two at rest and two in motion, and pairs each with its text for
 * engine::EnumNames.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace game {

// Where a panel stands; the numbers are stored in scenes.
enum class UIAnimStatus { IsHide = 0, IsAnimationShow = 1, IsAnimationHide = 2, IsShow = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::UIAnimStatus> {
    // A new status needs its own row here and the 4 raised to match.
    static constexpr std::array<std::pair<std::string_view, game::UIAnimStatus>, 4> values{
        {{"IsHide", game::UIAnimStatus::IsHide},
         {"IsAnimationShow", game::UIAnimStatus::IsAnimationShow},
         {"IsAnimationHide", game::UIAnimStatus::IsAnimationHide},
         {"IsShow", game::UIAnimStatus::IsShow}}};
};
