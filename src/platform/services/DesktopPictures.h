#pragma once
#include <filesystem>

#include "engine/services/IPictures.h"

namespace platform {

// Pictures on a desktop: PNG files through SDL_image, encoded and written by the data
// writer's worker. A shared picture is a copy of the kept file in the user's pictures
// folder, under "Pagecraft", handed to the same writer.
class DesktopPictures : public engine::IPictures {
public:
    // `$XDG_PICTURES_DIR/Pagecraft` when that is an absolute path, else
    // `$HOME/Pictures/Pagecraft`, else "Pictures/Pagecraft" under `fallback`.
    static std::filesystem::path PicturesFolder(const char* xdgPictures, const char* home,
                                                const std::filesystem::path& fallback);

    bool Keep(std::shared_ptr<const engine::PixelBuffer> pixels, int shrink,
              const std::filesystem::path& path) override;
    // Never replaces a picture already there or on its way: a second one the same second
    // gets "-2".
    engine::SharedPicture Share(const std::filesystem::path& kept, std::string_view name) override;
};

}  // namespace platform
