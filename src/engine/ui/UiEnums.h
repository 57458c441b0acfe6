#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/data/FieldCodec.h"

namespace engine {

// Where content sits inside a rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> values{
        {{"UpperLeft", TextAnchor::UpperLeft},
         {"UpperCenter", TextAnchor::UpperCenter},
         {"UpperRight", TextAnchor::UpperRight},
         {"MiddleLeft", TextAnchor::MiddleLeft},
         {"MiddleCenter", TextAnchor::MiddleCenter},
         {"MiddleRight", TextAnchor::MiddleRight},
         {"LowerLeft", TextAnchor::LowerLeft},
         {"LowerCenter", TextAnchor::LowerCenter},
         {"LowerRight", TextAnchor::LowerRight}}};
};

// The anchor as fractions of the rectangle: x from the left, y from the bottom.
constexpr Vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) / 2.f, 1.f - static_cast<float>(i / 3) / 2.f};
}

// Space kept inside a rectangle's edges, in canvas units. Prefabs: [left, right, top, bottom].
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectOffset&) const = default;
};

template <>
struct FieldCodec<RectOffset> {
    static bool Load(const Json& j, RectOffset& o, LoadContext& c) {
        if (j.is_number()) {
            if (!FieldCodec<float>::Load(j, o.left, c)) return false;
            o.right = o.top = o.bottom = o.left;
            return true;
        }
        return LoadFloats(j, &o.left, 4, c);
    }
};

}  // namespace engine
