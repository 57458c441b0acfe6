/*
 * Both calls warn and fail at once: Keep returns false, and Share returns a default SharedPicture,
 * whose done is false, so it tests as false.
 */
#include "engine/services/NoPictures.h"

#include "engine/core/Log.h"

namespace engine {

bool NoPictures::Keep(std::shared_ptr<const PixelBuffer> /*pixels*/, int /*shrink*/,
                      const std::filesystem::path& path) {
    Log::Warning("[Pictures] no picture service; " + path.filename().string() + " not kept");
    return false;
}

SharedPicture NoPictures::Share(const std::filesystem::path& /*kept*/, std::string_view name) {
    Log::Warning("[Pictures] no picture service; " + std::string(name) + " not shared");
    return {};
}

}  // namespace engine
