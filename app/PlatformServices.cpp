#include "app/PlatformServices.h"

#include <SDL.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/Preferences.h"
#include "engine/services/Services.h"
#include "engine/services/WebRequests.h"
#include "platform/sdl/audio/SdlAudioDevice.h"
#include "platform/services/CurlWebRequests.h"
#include "platform/services/LinuxReachability.h"
#include "platform/services/SdlHaptics.h"
#include "platform/services/SdlLocale.h"
#include "platform/services/SdlUrlOpener.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// --data-dir, else the user's data folder SDL names for us, else the working folder.
fs::path ChooseDataFolder(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (char* pref = SDL_GetPrefPath("Pagecraft", "Pagecraft")) {
        fs::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    engine::Log::Warning("[App] no user data folder; writing into the working folder");
    return fs::current_path();
}

}  // namespace

PlatformServices::PlatformServices(const Options& o) : dataFolder_(ChooseDataFolder(o)) {
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
    engine::SetDataFolder(dataFolder_);
    engine::Preferences::SetGlobalFile(dataFolder_ / "prefs.json");

    engine::Services::SetLocale(std::make_shared<platform::SdlLocale>());
    engine::Services::SetReachability(std::make_shared<platform::LinuxReachability>());
    engine::WebRequests::Set(
        std::make_shared<platform::CurlWebRequests>(platform::CurlWebRequests::Options{}));
    if (o.headless) return;
    if (auto audio = platform::SdlAudioDevice::Open()) engine::Services::SetAudio(audio);
    engine::Services::SetHaptics(platform::SdlHaptics::Create());
    engine::Services::SetUrlOpener(std::make_shared<platform::SdlUrlOpener>());
}

PlatformServices::~PlatformServices() {
    engine::Preferences::Global().Save();
    engine::WebRequests::Set(nullptr);
    engine::Services::Reset();
}

}  // namespace app
