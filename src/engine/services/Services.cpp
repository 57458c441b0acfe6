#include "engine/services/Services.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/services/FixedLocale.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/NoHaptics.h"
#include "engine/services/NoUrlOpener.h"

namespace engine {
namespace {

struct Installed {
    std::shared_ptr<IHaptics> haptics;
    std::shared_ptr<ILocale> locale;
    std::shared_ptr<IReachability> reachability;
    std::shared_ptr<IUrlOpener> urlOpener;
};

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

void Services::SetAudio(std::shared_ptr<AudioDevice> device) {
    AudioOutput::Set(std::move(device));
}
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

void Services::Reset() {
    State() = Installed{};
    AudioOutput::Set(nullptr);
}

}  // namespace engine
