#pragma once
#include <memory>

namespace engine {

class AudioDevice;
class IAdNetwork;
class IAnalytics;
class IAttribution;
class INotifications;
class IRemoteConfig;
class IStoreReview;
class IHaptics;
class ILocale;
class IReachability;
class IUrlOpener;
class IPictures;

// Where engine and game code find the outside services. The app (or a test) installs the
// implementations once at start; until then, and after a reset, each getter gives a quiet
// stand-in: a silent audio device that still keeps time, no vibration, English, a
// reachable network, no URL opening and no pictures; no ads, analytics, attribution, remote values,
// notifications or store review. Main thread only.
class Services {
public:
    static AudioDevice& Audio();
    // The same device as a shared handle, for holders that must notice a swap.
    static std::shared_ptr<AudioDevice> AudioShared();
    static IHaptics& Haptics();
    static ILocale& Locale();
    static IReachability& Reachability();
    static IUrlOpener& UrlOpener();
    static IPictures& Pictures();
    static IAdNetwork& AdNetwork();
    static IAnalytics& Analytics();
    static IAttribution& Attribution();
    static IRemoteConfig& RemoteConfig();
    static INotifications& Notifications();
    static IStoreReview& StoreReview();

    // Passing null puts the stand-in back.
    static void SetAudio(std::shared_ptr<AudioDevice> device);
    static void SetHaptics(std::shared_ptr<IHaptics> haptics);
    static void SetLocale(std::shared_ptr<ILocale> locale);
    static void SetReachability(std::shared_ptr<IReachability> reachability);
    static void SetUrlOpener(std::shared_ptr<IUrlOpener> opener);
    static void SetPictures(std::shared_ptr<IPictures> pictures);
    static void SetAdNetwork(std::shared_ptr<IAdNetwork> network);
    static void SetAnalytics(std::shared_ptr<IAnalytics> analytics);
    static void SetAttribution(std::shared_ptr<IAttribution> attribution);
    static void SetRemoteConfig(std::shared_ptr<IRemoteConfig> config);
    static void SetNotifications(std::shared_ptr<INotifications> notifications);
    static void SetStoreReview(std::shared_ptr<IStoreReview> review);

    // Every service back to its stand-in.
    static void Reset();
};

}  // namespace engine
