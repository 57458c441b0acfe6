#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace game {

// What a toast says: its icon and sound follow the kind.
enum class ToastType : std::int32_t { Loading = 0, Notification = 1, Error = 2, Unlock = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::ToastType> {
    using T = game::ToastType;
    static constexpr std::array<std::pair<std::string_view, T>, 4> values{
        {{"Loading", T::Loading},
         {"Notification", T::Notification},
         {"Error", T::Error},
         {"Unlock", T::Unlock}}};
};
