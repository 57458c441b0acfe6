#include "engine/services/Services.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/services/FixedLocale.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/NoAdNetwork.h"
#include "engine/services/NoAnalytics.h"
#include "engine/services/NoAttribution.h"
#include "engine/services/NoHaptics.h"
#include "engine/services/NoNotifications.h"
#include "engine/services/NoPictures.h"
#include "engine/services/NoRemoteConfig.h"
#include "engine/services/NoStoreReview.h"
#include "engine/services/NoUrlOpener.h"

namespace engine {
namespace {

struct Installed {
    std::shared_ptr<IHaptics> haptics;
    std::shared_ptr<ILocale> locale;
    std::shared_ptr<IReachability> reachability;
    std::shared_ptr<IUrlOpener> urlOpener;
    std::shared_ptr<IPictures> pictures;
    std::shared_ptr<IAdNetwork> adNetwork;
    std::shared_ptr<IAnalytics> analytics;
    std::shared_ptr<IAttribution> attribution;
    std::shared_ptr<IRemoteConfig> remoteConfig;
    std::shared_ptr<INotifications> notifications;
    std::shared_ptr<IStoreReview> storeReview;
};

// The static is built on the first call, so a setter or getter works however early in the program
// it runs.
Installed& State() {
    static Installed state;
    return state;
}

// The stand-in is made on first need, so a reset gives a fresh one.
template <class Interface, class StandIn>
Interface& Get(std::shared_ptr<Interface>& slot) {
    if (!slot) slot = std::make_shared<StandIn>();
    return *slot;
}

}  // namespace

AudioDevice& Services::Audio() {
    // The temporary handle ends with this statement, so the reference is good only while another
    // owner keeps the device. Code that holds on to the device should take AudioShared instead.
    return *AudioShared();
}

std::shared_ptr<AudioDevice> Services::AudioShared() {
    return AudioOutput::Shared();
}

IHaptics& Services::Haptics() {
    return Get<IHaptics, NoHaptics>(State().haptics);
}
ILocale& Services::Locale() {
    return Get<ILocale, FixedLocale>(State().locale);
}
IReachability& Services::Reachability() {
    return Get<IReachability, FixedReachability>(State().reachability);
}
IUrlOpener& Services::UrlOpener() {
    return Get<IUrlOpener, NoUrlOpener>(State().urlOpener);
}
IPictures& Services::Pictures() {
    return Get<IPictures, NoPictures>(State().pictures);
}

IAdNetwork& Services::AdNetwork() {
    return Get<IAdNetwork, NoAdNetwork>(State().adNetwork);
}
IAnalytics& Services::Analytics() {
    return Get<IAnalytics, NoAnalytics>(State().analytics);
}
IAttribution& Services::Attribution() {
    return Get<IAttribution, NoAttribution>(State().attribution);
}
IRemoteConfig& Services::RemoteConfig() {
    return Get<IRemoteConfig, NoRemoteConfig>(State().remoteConfig);
}
INotifications& Services::Notifications() {
    return Get<INotifications, NoNotifications>(State().notifications);
}
IStoreReview& Services::StoreReview() {
    return Get<IStoreReview, NoStoreReview>(State().storeReview);
}

void Services::SetAudio(std::shared_ptr<AudioDevice> device) {
    AudioOutput::Set(std::move(device));
}
// Replacing a slot drops its share of the old service. References from the getter dangle if that
// was the last share, so fetch the service anew rather than storing the reference.
void Services::SetHaptics(std::shared_ptr<IHaptics> haptics) {
    State().haptics = std::move(haptics);
}
void Services::SetLocale(std::shared_ptr<ILocale> locale) {
    State().locale = std::move(locale);
}
void Services::SetReachability(std::shared_ptr<IReachability> reachability) {
    State().reachability = std::move(reachability);
}
void Services::SetUrlOpener(std::shared_ptr<IUrlOpener> opener) {
    State().urlOpener = std::move(opener);
}
void Services::SetPictures(std::shared_ptr<IPictures> pictures) {
    State().pictures = std::move(pictures);
}

void Services::SetAdNetwork(std::shared_ptr<IAdNetwork> network) {
    State().adNetwork = std::move(network);
}
void Services::SetAnalytics(std::shared_ptr<IAnalytics> analytics) {
    State().analytics = std::move(analytics);
}
void Services::SetAttribution(std::shared_ptr<IAttribution> attribution) {
    State().attribution = std::move(attribution);
}
void Services::SetRemoteConfig(std::shared_ptr<IRemoteConfig> config) {
    State().remoteConfig = std::move(config);
}
void Services::SetNotifications(std::shared_ptr<INotifications> notifications) {
    State().notifications = std::move(notifications);
}
void Services::SetStoreReview(std::shared_ptr<IStoreReview> review) {
    State().storeReview = std::move(review);
}

void Services::Reset() {
    State() = Installed{};
    AudioOutput::Set(nullptr);
}

}  // namespace engine
