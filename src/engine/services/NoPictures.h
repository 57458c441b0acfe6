#pragma once
#include "engine/services/IPictures.h"

namespace engine {

// Where pictures cannot be written or read: every call fails with a log line.
class NoPictures : public IPictures {
public:
    bool Keep(const PixelBuffer& pixels, const std::filesystem::path& path) override;
    std::optional<PixelBuffer> Read(const std::filesystem::path& path) override;
    SharedPicture Share(const PixelBuffer& pixels, std::string_view name) override;
};

}  // namespace engine
