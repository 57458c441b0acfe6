#pragma once
#include <filesystem>
#include <memory>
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
    // Hands `pixels`, made `shrink` times smaller (1: as they are), over to be written as
    // a PNG at `path` crash-safely. Encoding and writing happen off the caller's thread;
    // the data folder's pictures show it meanwhile. False (and one line) when pictures
    // cannot be kept here at all.
    virtual bool Keep(std::shared_ptr<const PixelBuffer> pixels, int shrink,
                      const std::filesystem::path& path) = 0;
    // Hands the picture kept at `kept` to the player under `name` (a file name without its
    // extension), without waiting for a disk.
    virtual SharedPicture Share(const std::filesystem::path& kept, std::string_view name) = 0;
};

}  // namespace engine
