#pragma once
#include "engine/services/IPictures.h"

namespace engine {

// Where pictures cannot be written or read: every call fails with a log line.
class NoPictures : public IPictures {
public:
    bool Keep(std::shared_ptr<const PixelBuffer> pixels, int shrink,
              const std::filesystem::path& path) override;
    SharedPicture Share(const std::filesystem::path& kept, std::string_view name) override;
};

}  // namespace engine
