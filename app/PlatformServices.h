#pragma once
#include <filesystem>

#include "app/Options.h"

namespace app {

// Installs the desktop's outside services (sound card, rumble, language, network,
// browser, web requests) and the data folder for one run; puts the stand-ins back when
// it goes. A headless run gets no sound card, rumble or browser.
class PlatformServices {
public:
    explicit PlatformServices(const Options& options);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    std::filesystem::path dataFolder_;
};

}  // namespace app
