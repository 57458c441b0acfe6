#pragma once
#include <memory>

namespace engine {

class AudioDevice;
class IHaptics;
class ILocale;
class IReachability;
class IUrlOpener;

// Where engine and game code find the outside services. The app (or a test) installs the
// implementations once at start; until then, and after a reset, each getter gives a quiet
// stand-in: a silent audio device that still keeps time, no vibration, English, a
// reachable network, and no URL opening. Main thread only.
class Services {
public:
    static AudioDevice& Audio();
    // The same device as a shared handle, for holders that must notice a swap.
    static std::shared_ptr<AudioDevice> AudioShared();
    static IHaptics& Haptics();
    static ILocale& Locale();
    static IReachability& Reachability();
    static IUrlOpener& UrlOpener();

    // Passing null puts the stand-in back.
    static void SetAudio(std::shared_ptr<AudioDevice> device);
    static void SetHaptics(std::shared_ptr<IHaptics> haptics);
    static void SetLocale(std::shared_ptr<ILocale> locale);
    static void SetReachability(std::shared_ptr<IReachability> reachability);
    static void SetUrlOpener(std::shared_ptr<IUrlOpener> opener);

    // Every service back to its stand-in.
    static void Reset();
};

}  // namespace engine
