/*
 * Fills the engine's global service registry for one run and empties it again at the end. The
 * constructor settles the data folder first, since the preferences and several services keep their
 * files in it, then installs what both kinds of run share, and last what needs a desktop session.
 * InstallGameServices builds the services that depend on the game's own settings. The destructor
 * saves and flushes before it takes anything away. App's Run creates this object before the
 * engine, so the engine is destroyed first, while the services are still in place.
 */
#include "app/PlatformServices.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/DataWriter.h"
#include "engine/io/Preferences.h"
#include "engine/services/Services.h"
#include "engine/services/WebRequests.h"
#include "game/data/BuildSettings.h"
#include "game/data/ServiceSettings.h"
#include "game/flow/ThumbnailManager.h"
#include "platform/sdl/audio/SdlAudioDevice.h"
#include "platform/services/CurlWebRequests.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopAttribution.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/DesktopPictures.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/services/DesktopStoreReview.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/LibnotifyShower.h"
#include "platform/services/LinuxReachability.h"
#include "platform/services/LogNotificationShower.h"
#include "platform/services/SdlHaptics.h"
#include "platform/services/SdlLocale.h"
#include "platform/services/SdlUrlOpener.h"

namespace app {
namespace fs = std::filesystem;

namespace {

// --data-dir, else the user's data folder SDL names for us, else the working folder.
fs::path ChooseDataFolder(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    // SDL allocates this string and the caller must free it, so it is copied into a path before
    // SDL_free. Null means SDL could not name or create a folder.
    if (char* pref = SDL_GetPrefPath("Pagecraft", "Pagecraft")) {
        fs::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    engine::Log::Warning("[App] no user data folder; writing into the working folder");
    return fs::current_path();
}

// Gives an empty text when the host or the app id is not set, rather than half an address. Both
// the house ads and the store review get their link from here.
std::string StorePage() {
    const game::BuildSettings& b = game::BuildSettings::Get();
    if (b.androidStoreHost.empty() || b.appIdAndroid.empty()) return {};
    return b.androidStoreHost + "/store/apps/details?id=" + b.appIdAndroid;
}

// The finished pages the house ads show, from the level thumbnails: each names its page
// ("Level_4" is page 4) and opens that level when tapped.
std::vector<platform::HouseAdArt> HousePreviews() {
    std::vector<platform::HouseAdArt> art;
    for (const auto& t : game::ThumbnailManager::Load().thumbnailsLevel) {
        // Reads the number after the last underscore: in "Level_4" that is at index 5, so atoi
        // starts at "4" and gives 4. A name with no underscore, or with no digits after it, gives
        // 0 and is skipped, which is why pages must count from 1.
        const auto bar = t.name.rfind('_');
        const int page = bar == std::string::npos ? 0 : std::atoi(t.name.c_str() + bar + 1);
        if (page <= 0) continue;
        art.push_back({t.picture.path, page, t.name});
    }
    return art;
}

// Drops what is left below a whole millisecond: 0.25 s gives 250 ms, 0.0015 s gives 1 ms.
std::chrono::milliseconds Millis(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace

PlatformServices::PlatformServices(const Options& o, std::uint64_t seed)
    : dataFolder_(ChooseDataFolder(o)) {
    // With an error_code a failure does not throw, and a folder that already exists counts as no
    // error.
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
    engine::SetDataFolder(dataFolder_);
    engine::Preferences::SetGlobalFile(dataFolder_ / "prefs.json");

    engine::Services::SetLocale(std::make_shared<platform::SdlLocale>());
    engine::Services::SetReachability(std::make_shared<platform::LinuxReachability>());
    engine::WebRequests::Set(
        std::make_shared<platform::CurlWebRequests>(platform::CurlWebRequests::Options{}));
    engine::Services::SetPictures(std::make_shared<platform::DesktopPictures>());
    InstallGameServices(o, seed);
    // Everything above also runs headless; only sound, rumble and the browser come after this
    // point. A new service that needs a real desktop belongs below it.
    if (o.headless) return;
    // When no sound device opens, SetAudio is not called and the registry keeps what it had, so
    // the game runs on without sound.
    if (auto audio = platform::SdlAudioDevice::Open()) engine::Services::SetAudio(audio);
    engine::Services::SetHaptics(platform::SdlHaptics::Create());
    engine::Services::SetUrlOpener(std::make_shared<platform::SdlUrlOpener>());
}

void PlatformServices::InstallGameServices(const Options& o, std::uint64_t seed) {
    const game::ServiceSettings& settings = game::ServiceSettings::Get();
    // Shared with the registry, but kept here as well so that houseAds() can give out a reference
    // for as long as this object lives. The cast keeps only the low bits of the seed: with a
    // 32-bit unsigned, 4294967297 becomes 1.
    houseAds_ = std::make_shared<platform::HouseAdNetwork>(
        platform::HouseAdNetwork::Options{.fillRate = settings.houseFillRate,
                                          .failureRate = settings.houseFailureRate,
                                          .latency = Millis(settings.houseLatencySeconds),
                                          .previews = HousePreviews(),
                                          .clickUrl = StorePage(),
                                          .seed = static_cast<unsigned>(seed)});
    engine::Services::SetAdNetwork(houseAds_);
    // Analytics and attribution each get a journal file of their own, so the two queues do not mix
    // although both use EventDelivery options.
    engine::Services::SetAnalytics(std::make_shared<platform::DesktopAnalytics>(
        platform::EventDelivery::Options{.journal = dataFolder_ / "analytics.queue",
                                         .url = settings.analyticsUrl,
                                         .source = "analytics"}));
    engine::Services::SetAttribution(std::make_shared<platform::DesktopAttribution>(
        platform::EventDelivery::Options{.journal = dataFolder_ / "attribution.queue",
                                         .url = settings.attributionUrl,
                                         .source = "attribution",
                                         .headers = settings.AttributionHeaders()}));
    engine::Services::SetRemoteConfig(std::make_shared<platform::DesktopRemoteConfig>(
        settings.remoteConfigUrl, dataFolder_ / "remote_config.json"));
    std::unique_ptr<platform::NotificationShower> shower;
    if (!o.headless)
        shower = platform::LibnotifyShower::Create(game::BuildSettings::Get().productName);
    // Reached with no shower in a headless run, or when libnotify gave none; reminders then go to
    // the log. DesktopNotifications takes ownership, so one must exist by now.
    if (!shower) shower = std::make_unique<platform::LogNotificationShower>();
    engine::Services::SetNotifications(std::make_shared<platform::DesktopNotifications>(
        dataFolder_ / "reminders.json", std::move(shower)));
    engine::Services::SetStoreReview(std::make_shared<platform::DesktopStoreReview>(StorePage()));
}

// The order matters. Save hands the last changes to the data writer, so it must come before Flush,
// which reports whether the writing worked. The services go next, while the writer is still
// installed, and the writer itself goes last.
PlatformServices::~PlatformServices() {
    engine::Preferences::Global().Save();
    if (!engine::DataWriter::Global().Flush())
        engine::Log::Error("[App] some of the player's data could not be written before quitting");
    engine::WebRequests::Set(nullptr);
    engine::Services::Reset();
    engine::DataWriter::ExchangeGlobal(nullptr);  // its worker ends here, not at exit
}

}  // namespace app
