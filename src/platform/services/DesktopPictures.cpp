#include "platform/services/DesktopPictures.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "platform/sdl/PngFile.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFolder = "Pagecraft";

// Letters, digits, '-' and '_' of `name`, so that it cannot reach another folder.
std::string SafeFileName(std::string_view name) {
    std::string out;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += plain ? c : '_';
    }
    return out.empty() ? std::string("page") : out;
}
}  // namespace

fs::path DesktopPictures::PicturesFolder(const char* xdgPictures, const char* home,
                                         const fs::path& fallback) {
    if (xdgPictures && *xdgPictures && fs::path(xdgPictures).is_absolute())
        return fs::path(xdgPictures) / kFolder;
    if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / "Pictures" / kFolder;
    return fallback / "Pictures" / kFolder;
}

bool DesktopPictures::Keep(const engine::PixelBuffer& pixels, const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return SavePng(pixels, path);
}

std::optional<engine::PixelBuffer> DesktopPictures::Read(const fs::path& path) {
    return LoadPng(path);
}

engine::SharedPicture DesktopPictures::Share(const engine::PixelBuffer& pixels,
                                             std::string_view name) {
    const fs::path folder =
        PicturesFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"), engine::DataFolder());
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string base = SafeFileName(name);
    fs::path path = folder / (base + ".png");
    for (int n = 2; fs::exists(path, ec) && n < 100; ++n)
        path = folder / (base + "-" + std::to_string(n) + ".png");
    if (!SavePng(pixels, path)) return {};
    engine::Log::Info("[Pictures] saved " + path.string());
    return {true, folder.string()};
}

}  // namespace platform
