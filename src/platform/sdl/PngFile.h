#pragma once
#include <filesystem>

#include "engine/render/PixelBuffer.h"

namespace platform {

// Encodes `pixels` as PNG and writes the file crash-safely. Gives false and logs why
// when encoding or writing fails.
bool SavePng(const engine::PixelBuffer& pixels, const std::filesystem::path& path);

}  // namespace platform
