#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

// Ogg Vorbis through libvorbisfile, read straight from memory.
struct VorbisDecoder {
    static bool Recognises(std::span<const std::uint8_t> bytes);
    // On failure gives nothing and says why in `error`.
    static std::optional<PcmData> Decode(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
