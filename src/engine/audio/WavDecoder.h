#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

// RIFF/WAVE reader: integer PCM of 8, 16, 24 or 32 bits and float of 32 or 64 bits, plain
// or in the extensible header. Every chunk length is bounded by the bytes left.
struct WavDecoder {
    static bool Recognises(std::span<const std::uint8_t> bytes);
    // On failure gives nothing and says why in `error`.
    static std::optional<PcmData> Decode(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
