#pragma once
#include <filesystem>

#include "engine/services/IPictures.h"

namespace platform {

// Pictures on a desktop: PNG files through SDL_image. A shared picture goes into the
// user's pictures folder, under "Pagecraft".
class DesktopPictures : public engine::IPictures {
public:
    // `$XDG_PICTURES_DIR/Pagecraft` when that is an absolute path, else
    // `$HOME/Pictures/Pagecraft`, else "Pictures/Pagecraft" under `fallback`.
    static std::filesystem::path PicturesFolder(const char* xdgPictures, const char* home,
                                                const std::filesystem::path& fallback);

    bool Keep(const engine::PixelBuffer& pixels, const std::filesystem::path& path) override;
    std::optional<engine::PixelBuffer> Read(const std::filesystem::path& path) override;
    // Never replaces a picture already there: a second one the same second gets "-2".
    engine::SharedPicture Share(const engine::PixelBuffer& pixels, std::string_view name) override;
};

}  // namespace platform
