#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/Options.h"

namespace platform {
class HouseAdNetwork;
}

namespace app {

// Installs the desktop's outside services (sound card, rumble, language, network,
// browser, web requests, house ads, analytics and attribution delivery, remote tuning,
// reminders, store review) and the data folder for one run; puts the stand-ins back when
// it goes. A headless run gets no sound card, rumble or browser, and logs its reminders.
class PlatformServices {
public:
    // `seed`: the run's, so a replay sees the same ads.
    PlatformServices(const Options& options, std::uint64_t seed);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    platform::HouseAdNetwork& houseAds() { return *houseAds_; }

private:
    void InstallGameServices(const Options& options, std::uint64_t seed);

    std::filesystem::path dataFolder_;
    std::shared_ptr<platform::HouseAdNetwork> houseAds_;
};

}  // namespace app
