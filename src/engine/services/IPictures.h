#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/PixelBuffer.h"

namespace engine {

// What the player is told after a picture was handed on.
struct SharedPicture {
    bool done = false;
    std::string where;  // the folder it went into, or the sheet it went to
    explicit operator bool() const { return done; }
};

// The platform's pictures: files the game keeps for itself, and a picture handed to the
// player (a desktop writes it into the pictures folder, a phone opens its share sheet).
class IPictures {
public:
    virtual ~IPictures() = default;
    // Writes `pixels` as a PNG at `path`, crash-safely; false (and one line) when it failed.
    virtual bool Keep(const PixelBuffer& pixels, const std::filesystem::path& path) = 0;
    // Reads a PNG kept before; none (and one line) when it cannot.
    virtual std::optional<PixelBuffer> Read(const std::filesystem::path& path) = 0;
    // Hands `pixels` to the player under `name` (a file name without its extension).
    virtual SharedPicture Share(const PixelBuffer& pixels, std::string_view name) = 0;
};

}  // namespace engine
