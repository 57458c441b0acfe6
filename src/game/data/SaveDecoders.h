#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Result.h"
#include "game/data/GameData.h"

// The two readers behind SaveFileCodec::Decode: the quick one first, the strict one for
// whatever it gives up on. Apart for the tests, which hold one beside the other.
namespace game::save_decoders {

// Any message the format allows that holds a save, with every fault told.
engine::Result<GameData> DecodeStrictly(std::string_view bytes);

// Only the shape the game's writer and .NET's BinaryFormatter give a save; nothing for
// anything else. What it gives is what DecodeStrictly gives for the same bytes.
std::optional<GameData> DecodeQuickly(std::string_view bytes);

// References to a text copy it out; the bytes copied that way are paid from a budget that
// grows with the input, so memory stays proportional to it.
constexpr std::uint64_t CopyBudget(std::size_t bytes) {
    return 64 * static_cast<std::uint64_t>(bytes) + (std::uint64_t{1} << 20);
}

}  // namespace game::save_decoders
