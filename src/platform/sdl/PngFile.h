#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"
#include "platform/sdl/SdlPtr.h"

namespace platform {

// `pixels` as a PNG file's bytes; none, with a log line naming `name`, when they cannot be
// encoded.
std::optional<std::string> EncodePng(const engine::PixelBuffer& pixels, const std::string& name);
// Encodes `pixels` as PNG and writes the file crash-safely. Gives false and logs why
// when encoding or writing fails.
bool SavePng(const engine::PixelBuffer& pixels, const std::filesystem::path& path);

// Reads a PNG (or any picture SDL_image knows) as RGBA; nothing, with a log line, when it
// cannot be read.
std::optional<engine::PixelBuffer> LoadPng(const std::filesystem::path& path);

// A picture file's bytes (PNG or any SDL_image knows) as a surface; empty when they will
// not decode. Safe on any thread.
SurfacePtr DecodePicture(const std::string& bytes);
// A picture the game kept in the data folder: decoded only when its header says it is a PNG
// of a size a texture can have, else empty. Safe on any thread.
SurfacePtr DecodeKeptPicture(const std::string& bytes);

}  // namespace platform
