#include "engine/services/NoPictures.h"

#include "engine/core/Log.h"

namespace engine {

bool NoPictures::Keep(const PixelBuffer& /*pixels*/, const std::filesystem::path& path) {
    Log::Warning("[Pictures] no picture service; " + path.filename().string() + " not kept");
    return false;
}

std::optional<PixelBuffer> NoPictures::Read(const std::filesystem::path& path) {
    Log::Warning("[Pictures] no picture service; " + path.filename().string() + " not read");
    return std::nullopt;
}

SharedPicture NoPictures::Share(const PixelBuffer& /*pixels*/, std::string_view name) {
    Log::Warning("[Pictures] no picture service; " + std::string(name) + " not shared");
    return {};
}

}  // namespace engine
